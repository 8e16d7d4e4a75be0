#pragma once
// Printing a window or a chart as it is shown: the widget is drawn into a picture that fills one
// page of a document in the report preview.
#include <QImage>
#include <QString>
#include <memory>

class QTextDocument;
class QWidget;

// The widget drawn at scale times its size (sharper than the screen on paper).
QImage WidgetPicture(QWidget &widget, qreal scale = 2);
// One A4 page, landscape for a picture wider than high, with the picture fitted inside 10 mm margins.
std::unique_ptr<QTextDocument> PictureDocument(const QImage &picture);
// Shows the picture's document through ctx().preview.
void PreviewPicture(QWidget *parent, const QString &title, const QImage &picture);
