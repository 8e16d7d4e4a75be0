/*
 * Separate help window that shows the help page in a text browser and can also open it in the
 * external browser. showPage checks the page, loads or reloads it, and brings the window to the
 * front, restoring it if minimized.
 */
#include "THelpFrm.h"

#include "HelpPage.h"
#include "data/Guard.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The Qt::Window flag makes it a top-level window even though it has a parent.
THelpFrm::THelpFrm(QString pagePath, QWidget *parent) : QWidget(parent, Qt::Window), pagePath_(std::move(pagePath))
{
    setObjectName(QStringLiteral("HelpFrm"));
    setWindowTitle(QStringLiteral("帮助"));
    resize(780, 580);

    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    browserButton_ = new QPushButton(QStringLiteral("在浏览器中打开"), this);
    closeButton_ = new QPushButton(QStringLiteral("关闭"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(browserButton_);
    buttons->addWidget(closeButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);

    connect(browserButton_, &QPushButton::clicked, this, guarded([this] { OpenHelpInBrowser(pagePath_); }));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

void THelpFrm::showPage()
{
    // The page is checked before anything is shown.
    CheckHelpPage(pagePath_);
    // The page's folder is the search path, so relative images and links in it resolve.
    browser_->setSearchPaths({QFileInfo(pagePath_).absolutePath()});
    const QUrl page = QUrl::fromLocalFile(QFileInfo(pagePath_).absoluteFilePath());
    // The same page is reloaded so that changes made to the file since the last showing appear.
    if (browser_->source() == page)
        browser_->reload();
    else
        browser_->setSource(page);
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}
