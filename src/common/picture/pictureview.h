#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace kavorlent {

// The picture held in a record as Base64 text; a null image when the text is empty,
// not Base64 or not a picture.
QImage decodePicture(const QString &base64);

// Shows a record's Base64 picture cropped to cover the item, optionally in a circle.
// `valid` tells the view whether there is a picture to show, so it can fall back to "?".
class PictureView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString base64 READ base64 WRITE setBase64 NOTIFY base64Changed)
    Q_PROPERTY(bool circular READ circular WRITE setCircular NOTIFY circularChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)

public:
    explicit PictureView(QQuickItem *parent = nullptr);

    QString base64() const { return m_base64; }
    void setBase64(const QString &base64);
    bool circular() const { return m_circular; }
    void setCircular(bool circular);
    bool isValid() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

signals:
    void base64Changed();
    void circularChanged();
    void validChanged();

private:
    QString m_base64;
    QImage m_image;
    QImage m_scaled; // m_image cropped and scaled to the last painted size
    bool m_circular = false;
};

} // namespace kavorlent
