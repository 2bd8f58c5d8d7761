#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>
#include <QVariantAnimation>

namespace kavorlent {

// Drives the switch between the bottom bar (value 0) and the rail (value 1) over one second,
// and the width check that chooses between them. The first width check places the value at
// once, so the first frame shows the right navigation; later ones animate.
class RevealController : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool wideLayout READ wideLayout NOTIFY wideLayoutChanged)
    Q_PROPERTY(bool revealPrimed READ revealPrimed NOTIFY revealPrimedChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    // The rail's share of the run (its second half) and the bar's (the first half, reversed).
    Q_PROPERTY(double railReveal READ railReveal NOTIFY valueChanged)
    Q_PROPERTY(double barReveal READ barReveal NOTIFY valueChanged)
    // How much of the rail and of the bar is shown (0 to 1), and how far each has slid into place.
    Q_PROPERTY(double railSize READ railSize NOTIFY valueChanged)
    Q_PROPERTY(double railOffset READ railOffset NOTIFY valueChanged)
    Q_PROPERTY(double barSize READ barSize NOTIFY valueChanged)
    Q_PROPERTY(double barOffset READ barOffset NOTIFY valueChanged)
    // The length of a full run, in milliseconds; tests shorten it.
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)

public:
    static constexpr int durationMs = 1000;
    static constexpr double railBreakpoint = 1000;
    static constexpr double wideBreakpoint = 1500;

    enum class Direction { None, Forward, Reverse };

    explicit RevealController(QObject *parent = nullptr);

    double value() const { return m_value; }
    bool wideLayout() const { return m_wideLayout; }
    bool revealPrimed() const { return m_revealPrimed; }
    bool isRunning() const;
    int duration() const { return m_duration; }
    void setDuration(int milliseconds);

    double railReveal() const;
    double barReveal() const;
    double railSize() const;
    double railOffset() const;
    double barSize() const;
    double barOffset() const;

    // The window's width changed (or is first known); widths of 0 or less are not yet a layout.
    Q_INVOKABLE void checkWidth(double width);

    void forward();
    void reverse();
    void jumpTo(double value);

    // The Material 3 emphasised easing curve.
    static double emphasized(double t);
    // A part [begin, end] of a run, stretched to 0..1 and eased; 0 before it and 1 after it.
    static double eased(double t, double begin, double end);

signals:
    void valueChanged();
    void wideLayoutChanged();
    void revealPrimedChanged();
    void runningChanged();
    void durationChanged();

private:
    void runTo(double target, Direction direction);
    void setValue(double value);
    // The curve direction of the rail's transitions; the bar's run the other way.
    Direction railDirection() const { return m_curveDirection; }
    double revealSize(double t, Direction direction) const;
    double revealOffset(double t, Direction direction) const;

    double m_value = 0;
    int m_duration = durationMs;
    bool m_wideLayout = false;
    bool m_revealPrimed = false;
    Direction m_runDirection = Direction::None;
    // Kept from the start of a run until the value comes to rest at 0 or 1.
    Direction m_curveDirection = Direction::None;
    QVariantAnimation m_animation;
};

} // namespace kavorlent
