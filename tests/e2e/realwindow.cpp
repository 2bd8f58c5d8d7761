// The program as a shopkeeper starts it: main()'s own start on a real X server (run by
// run-real-window under Xvfb, without a window manager), driven from inside the process.
// Checks that the navigation is in place at the first frame, that switching the language
// on every page and resizing after each switch leaves the program alive and drawing, and
// that a scanned quick sale leaves the focus in the scan field and the new stock shown.
// Every step's picture goes to $KAVORLENT_SHOTS; a failure keeps it as failure.png.
#include "checkoutprovider.h"
#include "demoshop.h"
#include "productrepository.h"
#include "startup.h"
#include "testhome.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace kavorlent;

namespace {

// Works one window from inside the process and remembers whether a check failed. The window must
// outlive it. The failed flag is never reset, so one failure decides the result of the whole run.
class Driver {
public:
    explicit Driver(QQuickWindow *window)
        : m_window(window)
        , m_shots(qEnvironmentVariable("KAVORLENT_SHOTS"))
    {
        // frameSwapped can be emitted on the render thread. Queued, the count is raised on the
        // window's own thread, so m_frames needs no lock and changes only while events are
        // handled, as they are during a wait.
        QObject::connect(
            m_window, &QQuickWindow::frameSwapped, m_window, [this] { ++m_frames; },
            Qt::QueuedConnection);
    }

    QQuickWindow *window() const { return m_window; }
    bool failed() const { return m_failed; }

    void step(const QString &name)
    {
        // Printed and flushed at once, so the output names the step even when the program crashes
        // in it.
        m_step = name;
        std::printf("step: %s\n", qPrintable(name));
        std::fflush(stdout);
    }

    // Returns ok unchanged, so the caller decides whether to stop; the run goes on by itself. Each
    // failure writes the same failure.png, so the picture of the last one remains.
    bool check(bool ok, const QString &what)
    {
        if (ok)
            return true;
        std::fprintf(stderr, "FAIL at %s: %s\n", qPrintable(m_step), qPrintable(what));
        shoot(QStringLiteral("failure"));
        m_failed = true;
        return false;
    }

    void shoot(const QString &name)
    {
        if (m_shots.isEmpty())
            return;
        QDir().mkpath(m_shots);
        m_window->grabWindow().save(m_shots + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The first item under `from`, popups included, with that objectName.
    QObject *find(const QString &name, QObject *from = nullptr) const
    {
        if (!from)
            from = m_window->contentItem();
        // Tries the object itself, then its direct QObject children, then the visual children,
        // depth first. The middle step finds popups: they are objects owned by an item but not
        // items, so childItems does not list them. If a name is used twice the first one met is
        // returned, so pass a closer starting point where that matters.
        if (from->objectName() == name)
            return from;
        if (QObject *child = from->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
            return child;
        if (auto *item = qobject_cast<QQuickItem *>(from)) {
            for (QQuickItem *child : item->childItems()) {
                if (QObject *found = find(name, child))
                    return found;
            }
        }
        return nullptr;
    }

    // Also null when the object found is not an item, as with a popup; use find for those.
    QQuickItem *item(const QString &name, QObject *from = nullptr) const
    {
        return qobject_cast<QQuickItem *>(find(name, from));
    }

    // The home frame: the item around the page loader that holds the page index.
    QQuickItem *home() const
    {
        // The frame is recognised by its pageIndex property, not by a name, so the search climbs
        // from the loader. Null when no parent has that property.
        QQuickItem *item = this->item(QStringLiteral("pageLoader"));
        while (item && !item->property("pageIndex").isValid())
            item = item->parentItem();
        return item;
    }

    // Most waits are judged by the check that follows them, so their result may be dropped
    // (qWaitFor's may not).
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    // Waits until the window drew again after what just happened.
    bool drawn()
    {
        // Only a frame counted after this point ends the wait; false if none came within five
        // seconds.
        const int before = m_frames;
        m_window->contentItem()->update();
        return waitFor([&] { return m_frames > before; });
    }

    // The program answers and draws its window whole.
    bool alive()
    {
        // The picture may be larger than the window, as a device pixel ratio of 2 doubles its
        // sides. A null or smaller one means the window was not drawn whole.
        drawn();
        const QImage image = m_window->grabWindow();
        return !image.isNull() && image.width() >= m_window->width()
            && image.height() >= m_window->height();
    }

    // Sends a press and release to the window at the target's centre, so an item lying on top
    // there would get it instead. When the target is null, hidden or centred outside the window,
    // the check fails and nothing is clicked.
    bool click(QQuickItem *target, const QString &what)
    {
        if (!check(target && target->isVisible(), what + QStringLiteral(" is not on screen")))
            return false;
        const QPointF centre
            = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        if (!check(QRectF(0, 0, m_window->width(), m_window->height()).contains(centre),
                what + QStringLiteral(" lies outside the window")))
            return false;
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
        return true;
    }

    void resize(int width, int height)
    {
        m_window->resize(width, height);
        waitFor([&] { return m_window->width() == width && m_window->height() == height; });
        drawn();
    }

    // The rail beside the page when the window is wider than 1000, else the bottom bar,
    // fully in place and not moving.
    bool navigationInPlace(QString *why)
    {
        QObject *reveal = home() ? home()->property("reveal").value<QObject *>() : nullptr;
        QQuickItem *rail = item(QStringLiteral("railReveal"));
        QQuickItem *bar = item(QStringLiteral("barReveal"));
        if (!reveal || !rail || !bar) {
            *why = QStringLiteral("no navigation");
            return false;
        }
        // At exactly 1000 the bar is still the one expected.
        const bool wide = m_window->width() > 1000;
        QQuickItem *shown = wide ? rail : bar;
        QQuickItem *hidden = wide ? bar : rail;
        // Measured in the direction of the reveal: width for the rail, height for the bar. A rail
        // at 40 of 80 is still on its way and fails. The text in why is filled on success as well,
        // so it tells nothing about the result.
        const qreal size = wide ? shown->width() : shown->height();
        const qreal full = wide ? shown->implicitWidth() : shown->implicitHeight();
        *why = QStringLiteral("window %1 x %2: %3 shown %4 of %5, other visible %6, moving %7")
                   .arg(m_window->width())
                   .arg(m_window->height())
                   .arg(wide ? QStringLiteral("rail") : QStringLiteral("bar"))
                   .arg(size)
                   .arg(full)
                   .arg(hidden->isVisible())
                   .arg(reveal->property("running").toBool());
        return shown->isVisible() && size > 0 && qFuzzyCompare(size, full) && !hidden->isVisible()
            && !reveal->property("running").toBool();
    }

private:
    QQuickWindow *m_window;
    QString m_shots;
    QString m_step;
    int m_frames = 0;
    bool m_failed = false;
};

bool firstFrame(Driver &driver)
{
    driver.step(QStringLiteral("first frame"));
    QString why;
    // Read as the first frame is swapped, before anything else can move.
    const bool inPlace = driver.navigationInPlace(&why);
    driver.shoot(QStringLiteral("first-frame"));
    return driver.check(inPlace, QStringLiteral("navigation not in place: ") + why);
}

// An open popup lies over the page and could take the clicks that follow, so this runs first.
// opened turns true once the enter transition is done, and visible turns false only after the exit
// transition, so both are waited for.
void closeReminder(Driver &driver)
{
    driver.step(QStringLiteral("charity reminder"));
    QObject *reminder = driver.find(QStringLiteral("charityReminder"));
    if (!driver.check(reminder != nullptr, QStringLiteral("no reminder")))
        return;
    driver.waitFor([&] { return reminder->property("opened").toBool(); });
    QMetaObject::invokeMethod(reminder, "close");
    driver.waitFor([&] { return !reminder->property("visible").toBool(); });
}

// Opens a page through the navigation the window shows (the worker pages have none).
QQuickItem *openPage(Driver &driver, int index)
{
    QQuickItem *home = driver.home();
    // Pages 0 to 6 are clicked in whichever of rail and bar is visible. The search starts at that
    // one, so an entry of the same name in the hidden one is not picked.
    if (index < 7) {
        const bool wide = driver.item(QStringLiteral("railReveal"))->isVisible();
        QQuickItem *navigation = driver.item(
            wide ? QStringLiteral("navigationRail") : QStringLiteral("navigationBar"));
        driver.click(driver.item(QStringLiteral("destination%1").arg(index), navigation),
            QStringLiteral("destination %1").arg(index));
    } else {
        QMetaObject::invokeMethod(home, "selectPage", Q_ARG(QVariant, index));
    }
    // The waits build on each other: the index has changed, the loader holds a page, and the
    // page's waiting indicator, if there is one, is hidden. Only then should a caller look for
    // items in the page.
    driver.waitFor([&] { return home->property("pageIndex").toInt() == index; });
    QQuickItem *loader = driver.item(QStringLiteral("pageLoader"));
    driver.waitFor([&] { return loader->property("item").value<QQuickItem *>() != nullptr; });
    QQuickItem *page = loader->property("item").value<QQuickItem *>();
    if (QQuickItem *waiting = driver.item(QStringLiteral("waitingIndicator"), page))
        driver.waitFor([&] { return !waiting->isVisible(); });
    return page;
}

void switchLanguageEverywhere(Driver &driver)
{
    // Narrow and wide take turns around the limit of 1000: pages 0 to 3 get 1000 (bar), 1600
    // (rail), 900 (bar) and 1280 (rail), and page 4 starts again. After the first page each resize
    // therefore swaps the navigation, which a new size in the list should keep up.
    const QList<QSize> sizes = { { 1000, 700 }, { 1600, 900 }, { 900, 700 }, { 1280, 800 } };
    for (int page = 0; page < 10; ++page) {
        driver.step(QStringLiteral("language switch on page %1").arg(page));
        openPage(driver, page);
        QTest::qWait(300);
        driver.click(
            driver.item(QStringLiteral("languageButton")), QStringLiteral("language button"));
        driver.drawn();
        const QSize size = sizes[page % sizes.size()];
        driver.step(QStringLiteral("resize to %1 x %2 after the switch on page %3")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(page));
        driver.resize(size.width(), size.height());
        QTest::qWait(1200); // the navigation's reveal
        QString why;
        // A busy machine may take longer than the reveal; the reason is read after the wait.
        const bool inPlace = driver.waitFor([&] { return driver.navigationInPlace(&why); });
        driver.check(inPlace, QStringLiteral("navigation: ") + why);
        driver.check(driver.alive(), QStringLiteral("the window stopped drawing"));
        driver.shoot(QStringLiteral("page-%1").arg(page));
        // Stops at the first failing page, so the pages after it do not overwrite failure.png.
        if (driver.failed())
            return;
    }
}

// Sells one unit through the checkout, then compares the cart, the focus and the product list with
// what a finished sale should leave.
void quickSale(Driver &driver)
{
    driver.step(QStringLiteral("quick sale"));
    QQuickItem *page = openPage(driver, 4);
    driver.click(driver.item(QStringLiteral("mainButton"), page), QStringLiteral("Checkout"));
    CheckoutProvider *provider = CheckoutProvider::instance();
    QObject *checkout = nullptr;
    // The page can be there before its checkout, so the property is read anew at each poll. Ready
    // means opened and no longer loading, for which it has 20 seconds.
    driver.waitFor(
        [&] {
            checkout = page->property("checkout").value<QObject *>();
            return checkout && checkout->property("opened").toBool() && !provider->isLoading();
        },
        20000);
    if (!driver.check(checkout && !provider->productsList().isEmpty(),
            QStringLiteral("no checkout with products (open %1, loading %2, products %3)")
                .arg(checkout && checkout->property("opened").toBool())
                .arg(provider->isLoading())
                .arg(provider->productsList().size())))
        return;

    QVariantMap product;
    // Takes the first product with at least two in stock, so one is left after the sale, and with
    // a code, since there would be nothing to type without one.
    for (const QVariant &shown : provider->productsList()) {
        const QVariantMap map = shown.toMap();
        if (map.value(QStringLiteral("quantity")).toLongLong() > 1
            && !map.value(QStringLiteral("barCode")).toString().isEmpty()) {
            product = map;
            break;
        }
    }
    if (!driver.check(!product.isEmpty(), QStringLiteral("no product in stock with a code")))
        return;
    // Kept from before the sale for the comparison at the end: a stock of 24 must then show as 23.
    const qint64 stock = product.value(QStringLiteral("quantity")).toLongLong();
    const QString name = product.value(QStringLiteral("name")).toString();
    QQuickWindow *window = driver.window();
    // Types the code key by key and ends with Return, as a scanner does. No click on the field
    // comes first, so the scan field must already have the focus when the checkout opens.
    for (const QChar character : product.value(QStringLiteral("barCode")).toString())
        QTest::keyClick(window, character.toLatin1());
    QTest::keyClick(window, Qt::Key_Return);
    driver.check(
        provider->cartList().size() == 1, QStringLiteral("the scan put nothing in the cart"));

    QObject *panel = checkout->property("paymentPanel").value<QObject *>();
    driver.click(driver.item(QStringLiteral("paymentOptionsButton"),
                     checkout->property("contentItem").value<QObject *>()),
        QStringLiteral("Payment Options"));
    // click aims at where the button is at that moment, so the panel must have stopped sliding.
    driver.waitFor([&] { return !panel->property("sliding").toBool(); });
    driver.click(driver.item(QStringLiteral("paymentMethodsButton"), panel),
        QStringLiteral("Payment Method"));
    QTest::qWait(300);
    // The tile may lie below the scrolled sections; the choice itself is what matters here.
    QMetaObject::invokeMethod(
        panel, "selectPaymentMethod", Q_ARG(QVariant, QStringLiteral("quick_add")));
    QTest::qWait(300);
    driver.shoot(QStringLiteral("checkout-payment"));
    driver.click(driver.item(QStringLiteral("processPaymentButton"), panel),
        QStringLiteral("Process Payment"));
    driver.check(provider->cartList().isEmpty(), QStringLiteral("the sale was not recorded"));
    driver.drawn();

    // The focus may sit on an item inside the search field, so a focused descendant counts as
    // well.
    QQuickItem *search = checkout->property("searchField").value<QQuickItem *>();
    QQuickItem *focused = window->activeFocusItem();
    driver.check(focused && (focused == search || search->isAncestorOf(focused)),
        QStringLiteral("the focus is not in the scan field"));
    QQuickItem *row = driver.item(
        QStringLiteral("productRow_") + name, checkout->property("contentItem").value<QObject *>());
    driver.check(row
            && row->property("product").toMap().value(QStringLiteral("quantity")).toLongLong()
                == stock - 1,
        QStringLiteral("the list does not show the stock left"));
    driver.shoot(QStringLiteral("after-sale"));
    // The checkout destroys itself once closed.
    QPointer<QObject> closing = checkout;
    // closing turns null when the checkout is deleted, so the wait does not read a dead object, as
    // it would through the plain pointer.
    QMetaObject::invokeMethod(checkout, "backToPurchases");
    driver.waitFor([&] { return !closing || !closing->property("visible").toBool(); });
}

} // namespace

int main(int argc, char *argv[])
{
    prepareProcess();
    QApplication app(argc, argv);
    prepareApplication();
    test::temporaryHome();
    // With the option, the sale and the tour of all pages are left out; one language switch with a
    // resize still runs.
    const bool full = !app.arguments().contains(QStringLiteral("--first-frame-only"));

    QQmlApplicationEngine engine;
    // Fills only an empty store, so a second start on the same home keeps its data.
    startProgram(engine, [] {
        if (ProductRepository().getAll().isEmpty())
            test::fillDemoShop();
    });
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;

    Driver driver(window);
    // The first frame decides: check right after it is on screen.
    bool checkedFirst = false;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (!checkedFirst) {
                // Set before the check, so later frames do not repeat it and the wait below ends
                // whether it passes or fails.
                checkedFirst = true;
                firstFrame(driver);
            }
        },
        Qt::QueuedConnection);
    if (!driver.waitFor([&] { return checkedFirst; }, 20000)) {
        std::fprintf(stderr, "FAIL: the window never drew a frame\n");
        return 1;
    }
    closeReminder(driver);
    if (full && !driver.failed()) {
        quickSale(driver);
        switchLanguageEverywhere(driver);
    } else if (!driver.failed()) {
        driver.step(QStringLiteral("language switch"));
        driver.click(
            driver.item(QStringLiteral("languageButton")), QStringLiteral("language button"));
        // Wider than 1000, so the rail is the one expected afterwards.
        driver.resize(1280, 800);
        QTest::qWait(1200);
        QString why;
        // A busy machine may take longer than the reveal; the reason is read after the wait.
        const bool inPlace = driver.waitFor([&] { return driver.navigationInPlace(&why); });
        driver.check(inPlace, QStringLiteral("navigation: ") + why);
    }
    driver.step(QStringLiteral("end"));
    driver.check(driver.alive(), QStringLiteral("the window stopped drawing"));
    std::printf("%s\n", driver.failed() ? "FAILED" : "PASSED");
    window->close();
    // The exit code is 0 only when no check failed, so a calling script can rely on it without
    // reading the output.
    return driver.failed() ? 1 : 0;
}
