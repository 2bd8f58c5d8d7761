/*
 * Exercises small shared pieces of the shell: the text forms of enumerations, the decoding of
 * Base64 pictures, the identity of the QML singletons, and how long a short message stays up. The
 * picture cases are driven by rows built from a PNG encoded in memory, so no image file is needed.
 * The message cases work on the one ShortMessage instance of the process, so a duration set by one
 * case is still in force in the next.
 */
#include "enums/shellenums.h"
#include "picture/pictureview.h"
#include "pinlock/pinlock.h"
#include "relativetime/relativetime.h"
#include "shortmessage/shortmessage.h"
#include "storeinfo/storeinfoprovider.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using namespace kavorlent;

class TestShellBasics : public QObject {
    Q_OBJECT

private slots:
    void enumerationTextForms();
    void pictures_data();
    void pictures();
    void qmlSingletonsAreTheProgramsOwn();
    // Has to run before newShortMessageRestartsItsTime, as Qt Test runs the slots in the order
    // declared here: it checks the initial duration of 4000 ms, which both cases then shorten
    // without putting it back.
    void shortMessageLastsFourSeconds();
    void newShortMessageRestartsItsTime();
};

void TestShellBasics::enumerationTextForms()
{
    QCOMPARE(enumText(ColorSelectionMethod::colorSeed), "ColorSelectionMethod.colorSeed");
    QCOMPARE(enumText(ColorSeed::deepOrange), "ColorSeed.deepOrange");
    QCOMPARE(enumText(ColorImageProvider::leaves), "ColorImageProvider.leaves");
    QCOMPARE(enumText(ScreenSelected::component), "ScreenSelected.component");
    QCOMPARE(enumText(ScreenSelected::purshase), "ScreenSelected.purshase");
    // The number is held as well as the name, so an enumerator inserted earlier that shifts it
    // fails here.
    QCOMPARE(int(ScreenSelected::cashierSession), 9);
}

void TestShellBasics::pictures_data()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    QTest::addColumn<QString>("base64");
    QTest::addColumn<bool>("valid");
    QTest::newRow("picture") << QString::fromLatin1(png.toBase64()) << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("not Base64") << QStringLiteral("%%% not base64 %%%") << false;
    QTest::newRow("Base64 of text") << QString::fromLatin1(QByteArray("hello").toBase64()) << false;
    // The PNG signature takes 8 bytes and the first chunk's length and type 8 more, so 20 bytes
    // end right after the width: proper Base64 and a proper start, but no picture.
    QTest::newRow("cut picture") << QString::fromLatin1(png.left(20).toBase64()) << false;
}

void TestShellBasics::pictures()
{
    QFETCH(QString, base64);
    QFETCH(bool, valid);
    QCOMPARE(!decodePicture(base64).isNull(), valid);

    PictureView view;
    view.setBase64(base64);
    QCOMPARE(view.isValid(), valid);
}

void TestShellBasics::qmlSingletonsAreTheProgramsOwn()
{
    // What C++ changes (a message, a lock, the shop record) must be what the views see.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Kavorlent.Common\nQtObject {\n"
                      "property var objects: [ShortMessage, RelativeTime, PinLock,\n"
                      "                       ProtectedContentLock, StoreInfoProvider]\n}",
        QUrl());
    // create() hands the object to the caller; declared after the engine, it is destroyed before
    // it.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    const QVariantList objects = root->property("objects").toList();
    const QList<QObject *> expected { ShortMessage::instance(), RelativeTime::instance(),
        PinLock::instance(), ProtectedContentLock::instance(), StoreInfoProvider::instance() };
    // Checked first so that the loop stays inside both lists; their entries must be in the same
    // order as in the QML array above.
    QCOMPARE(objects.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(objects[i].value<QObject *>(), expected[i]);
}

void TestShellBasics::shortMessageLastsFourSeconds()
{
    ShortMessage *message = ShortMessage::instance();
    QCOMPARE(message->duration(), ShortMessage::durationMs);
    QCOMPARE(ShortMessage::durationMs, 4000);
    // The same run on a quarter of the time, so that the test does not wait it out.
    message->setDuration(ShortMessage::durationMs / 4);
    QSignalSpy shown(message, &ShortMessage::shownChanged);
    message->show(QStringLiteral("Store information saved"));
    QCOMPARE(message->text(), "Store information saved");
    QVERIFY(message->isShown());
    // The message lasts 1000 ms here, so at 750 ms it must still be up.
    QTest::qWait(750);
    QVERIFY(message->isShown());
    QTRY_VERIFY_WITH_TIMEOUT(!message->isShown(), 3000);
    // One change for showing and one for hiding, which is why the spy is set up before show().
    QCOMPARE(shown.count(), 2);
}

void TestShellBasics::newShortMessageRestartsItsTime()
{
    ShortMessage *message = ShortMessage::instance();
    message->setDuration(ShortMessage::durationMs / 4);
    message->show(QStringLiteral("first"));
    QTest::qWait(625);
    message->show(QStringLiteral("second"));
    // 1250 ms after the first message, whose own time would have ended at 1000 ms; counted from
    // the second, it ends at about 1625 ms.
    QTest::qWait(625);
    QVERIFY(message->isShown());
    QCOMPARE(message->text(), "second");
    QTRY_VERIFY_WITH_TIMEOUT(!message->isShown(), 3000);
}

QTEST_MAIN(TestShellBasics)
#include "tst_shellbasics.moc"
