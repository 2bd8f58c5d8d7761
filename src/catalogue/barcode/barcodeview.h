#pragma once

#include "code128.h"

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>

namespace kavorlent {

// A Code 128 barcode on screen: black bars on a white ground with quiet zones, the
// encoded text centred under them. A text Code 128 cannot encode shows
// placeholderText instead.
class BarcodeView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool encodable READ isEncodable NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText NOTIFY
            placeholderTextChanged)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor WRITE setPlaceholderColor NOTIFY
            placeholderColorChanged)

public:
    explicit BarcodeView(QQuickItem *parent = nullptr);

    QString text() const { return m_code.text(); }
    void setText(const QString &text);
    bool isEncodable() const { return m_code.isValid(); }
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QString placeholderText() const { return m_placeholderText; }
    void setPlaceholderText(const QString &text);
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void fontChanged();
    void placeholderTextChanged();
    void placeholderColorChanged();

private:
    Code128 m_code;
    QFont m_font;
    QString m_placeholderText;
    QColor m_placeholderColor = Qt::red;
};

} // namespace kavorlent
