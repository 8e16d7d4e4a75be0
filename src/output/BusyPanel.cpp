/*
 * Shows a framed, centred text over its host window while long work runs; BusyScope shows it for
 * one scope.
 */
#include "BusyPanel.h"

BusyPanel::BusyPanel(QWidget *host) : QLabel(host)
{
    setObjectName(QStringLiteral("busyPanel"));
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel#busyPanel { background: #fffbe6; color: #1d3f8f; border: 2px solid #1d3f8f;"
                                 " font-size: 20pt; font-weight: bold; padding: 18px 36px; }"));
    hide();
}

void BusyPanel::showText(const QString &text)
{
    setText(text);
    adjustSize();
    if (QWidget *host = parentWidget())
        move((host->width() - width()) / 2, (host->height() - height()) / 2);
    raise();
    show();
    // Paints at once rather than at the next event-loop pass, so the text is visible before a
    // blocking operation starts.
    repaint();
}
