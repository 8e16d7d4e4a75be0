/*
 * Draws a widget into an image, puts the image into a one-page text document laid out through
 * ApplyPage, and hands the document to the preview. The image is referenced from the HTML by an
 * internal URL and added as a resource, which is why the steps run in the order shown.
 */
#include "PicturePrint.h"

#include "ReportPage.h"
#include "data/AppContext.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <QWidget>
#include <algorithm>

QImage WidgetPicture(QWidget &widget, qreal scale)
{
    // The pixel size is scale times the widget's size, and the device pixel ratio lets the widget
    // paint at its own logical size: a 400×300 widget at scale 2 gives an 800×600 image.
    QImage picture(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    // The image is filled white first, since the widget may not paint every pixel.
    picture.fill(Qt::white);
    widget.render(&picture);
    return picture;
}

std::unique_ptr<QTextDocument> PictureDocument(const QImage &picture)
{
    auto document = std::make_unique<QTextDocument>();
    PageSetup page;
    page.orientation = picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    page.marginsMm = QMarginsF(10, 10, 10, 10);
    ApplyPage(*document, page);

    const QTextFrameFormat frame = document->rootFrame()->frameFormat();
    const QSizeF size = document->pageSize();
    // A little room below the picture keeps it on the one page.
    const qreal width = size.width() - frame.leftMargin() - frame.rightMargin();
    const qreal height = size.height() - frame.topMargin() - frame.bottomMargin() - 8;
    const QSizeF shown = picture.deviceIndependentSize();
    // The smaller ratio keeps both sides inside the page and may also enlarge a small picture. An
    // 800×600 picture in 180×250 gives min(0.225, 0.417), which is 0.225. An empty picture keeps a
    // ratio of 1.
    const qreal fit = shown.isEmpty() ? 1 : std::min(width / shown.width(), height / shown.height());

    const QUrl name(QStringLiteral("picture://shown"));
    document->setHtml(QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"/></p>")
                          .arg(name.toString())
                          .arg(int(shown.width() * fit))
                          .arg(int(shown.height() * fit)));
    // Setting the content resets the page's margins and drops resources: both come after it.
    ApplyPage(*document, page);
    document->addResource(QTextDocument::ImageResource, name, picture);
    return document;
}

void PreviewPicture(QWidget *parent, const QString &title, const QImage &picture)
{
    const std::unique_ptr<QTextDocument> document = PictureDocument(picture);
    ctx().preview->preview(parent, title, *document);
}
