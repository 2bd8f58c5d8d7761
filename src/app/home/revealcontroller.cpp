/*
 * Turns window widths into a value between 0 and 1, and derives from it how much of the rail and
 * the bar is shown. A width picks the end to run to, the animation feeds the value through
 * setValue, and the getters compute sizes and offsets afresh from the value and the curve
 * direction. That direction outlives a turn in mid-run, so the shapes do not jump.
 */
#include "revealcontroller.h"

#include <QPointF>

#include <algorithm>

namespace kavorlent {

namespace {

using Direction = RevealController::Direction;

// The bar's animation is the controller's reversed, so its curves run the other way.
Direction opposite(Direction direction)
{
    return direction == Direction::Forward ? Direction::Reverse
        : direction == Direction::Reverse  ? Direction::Forward
                                           : Direction::None;
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

QEasingCurve makeEmphasized()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.05, 0), QPointF(0.133333, 0.06), QPointF(0.166666, 0.4));
    curve.addCubicBezierSegment(QPointF(0.208333, 0.82), QPointF(0.25, 1), QPointF(1, 1));
    return curve;
}

} // namespace

RevealController::RevealController(QObject *parent)
    : QObject(parent)
{
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant &v) { setValue(v.toDouble()); });
    connect(&m_animation, &QAbstractAnimation::stateChanged, this,
        [this](QAbstractAnimation::State state) {
            // The end value arrives before the stop, so a finished run is seen here at 0 or 1 and
            // drops its curve; a run cut short in between keeps it.
            if (state == QAbstractAnimation::Stopped) {
                m_runDirection = Direction::None;
                if (m_value <= 0 || m_value >= 1)
                    m_curveDirection = Direction::None;
            }
            // Sizes and offsets depend on the curve direction too, so valueChanged is sent even if
            // the value stands still.
            emit runningChanged();
            emit valueChanged();
        });
}

bool RevealController::isRunning() const
{
    return m_animation.state() == QAbstractAnimation::Running;
}

void RevealController::setDuration(int milliseconds)
{
    // A run under way keeps its time; the new length counts from the next runTo.
    milliseconds = std::max(1, milliseconds);
    if (m_duration == milliseconds)
        return;
    m_duration = milliseconds;
    emit durationChanged();
}

double RevealController::emphasized(double t)
{
    static const QEasingCurve curve = makeEmphasized();
    return curve.valueForProgress(clamp01(t));
}

double RevealController::eased(double t, double begin, double end)
{
    // The end must lie above the beginning, as their difference is the divisor. For 0.2 to 0.8, t
    // = 0.5 gives 0.3 / 0.6 = 0.5, which is then eased.
    return emphasized(clamp01((t - begin) / (end - begin)));
}

double RevealController::railReveal() const
{
    return clamp01((m_value - 0.5) / 0.5);
}

double RevealController::barReveal() const
{
    return 1.0 - clamp01(m_value / 0.5);
}

double RevealController::revealSize(double t, Direction direction) const
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    // In reverse t falls from 1, so the item stays full until t drops below 0.2; for the rail that
    // is the value going from 0.6 to 0.5.
    return direction == Direction::Reverse ? eased(t, 0.0, 0.2) : eased(t, 0.2, 0.8);
}

double RevealController::revealOffset(double t, Direction direction) const
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return direction == Direction::Reverse ? eased(t, 0.0, 0.2) : eased(t, 0.4, 1.0);
}

double RevealController::railSize() const
{
    return revealSize(railReveal(), railDirection());
}

double RevealController::railOffset() const
{
    return revealOffset(railReveal(), railDirection());
}

double RevealController::barSize() const
{
    return revealSize(barReveal(), opposite(railDirection()));
}

double RevealController::barOffset() const
{
    return revealOffset(barReveal(), opposite(railDirection()));
}

void RevealController::checkWidth(double width)
{
    if (width <= 0)
        return;
    // Both limits are exclusive: 1000 still gives the bar, and 1500 a rail that is not wide.
    const bool rail = width > railBreakpoint;
    const bool wide = rail && width > wideBreakpoint;
    if (m_wideLayout != wide) {
        m_wideLayout = wide;
        emit wideLayoutChanged();
    }
    if (!m_revealPrimed) {
        m_revealPrimed = true;
        emit revealPrimedChanged();
        jumpTo(rail ? 1 : 0);
        return;
    }
    if (rail)
        forward();
    else
        reverse();
}

void RevealController::forward()
{
    // Repeated width checks come here during a run, and without this test each would restart it.
    if (m_runDirection == Direction::Forward || (!isRunning() && m_value >= 1))
        return;
    runTo(1, Direction::Forward);
}

void RevealController::reverse()
{
    if (m_runDirection == Direction::Reverse || (!isRunning() && m_value <= 0))
        return;
    runTo(0, Direction::Reverse);
}

void RevealController::jumpTo(double value)
{
    m_animation.stop();
    m_curveDirection = Direction::None;
    setValue(clamp01(value));
}

void RevealController::runTo(double target, Direction direction)
{
    // Stopping first lets the state handler clear the old directions before the new ones are set.
    // From 0.25 to 1 at 1000 ms, the run lasts 750 ms.
    m_animation.stop();
    if (m_curveDirection == Direction::None)
        m_curveDirection = direction;
    m_runDirection = direction;
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    // The rest of the run takes its share of the full duration.
    m_animation.setDuration(std::max(1, int(std::abs(target - m_value) * m_duration)));
    m_animation.start();
}

void RevealController::setValue(double value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace kavorlent
