/*
 * Decodes Base64 text once, when it changes, and paints the image from a copy cropped to the
 * item's size, kept between paints until the text or size changes.
 */
#include "pictureview.h"

#include <QPainter>
#include <QPainterPath>

namespace kavorlent {

QImage decodePicture(const QString &base64)
{
    if (base64.isEmpty())
        return {};
    // Trimmed first because strict decoding fails on any whitespace, even a trailing newline.
    const auto decoded = QByteArray::fromBase64Encoding(
        base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return QImage::fromData(*decoded);
}

PictureView::PictureView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PictureView::setBase64(const QString &base64)
{
    if (m_base64 == base64)
        return;
    const bool wasValid = isValid();
    m_base64 = base64;
    m_image = decodePicture(base64);
    // paint() rebuilds this copy only when its size differs, so without the reset a new picture
    // would show the old one's pixels.
    m_scaled = {};
    emit base64Changed();
    if (wasValid != isValid())
        emit validChanged();
    update();
}

void PictureView::setCircular(bool circular)
{
    if (m_circular == circular)
        return;
    m_circular = circular;
    emit circularChanged();
    update();
}

void PictureView::paint(QPainter *painter)
{
    const QSize target = size().toSize();
    if (m_image.isNull() || target.isEmpty())
        return;
    if (m_scaled.size() != target) {
        // Crop to the item's aspect ratio, then scale once per size rather than per paint.
        m_scaled = m_image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Centres the crop: a 400 × 200 image in a 100 × 100 item scales to 200 × 100, giving
        // offset (50, 0).
        const QPoint offset(
            (m_scaled.width() - target.width()) / 2, (m_scaled.height() - target.height()) / 2);
        m_scaled = m_scaled.copy(QRect(offset, target));
    }
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_circular) {
        QPainterPath circle;
        circle.addEllipse(QRectF(QPointF(0, 0), size()));
        painter->setClipPath(circle);
    }
    painter->drawImage(QPointF(0, 0), m_scaled);
}

} // namespace kavorlent
