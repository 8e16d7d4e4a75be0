#pragma once
// The help window: the shipped help page in a text browser, readable without any browser.
#include <QWidget>

class QPushButton;
class QTextBrowser;

class THelpFrm : public QWidget {
public:
    explicit THelpFrm(QString pagePath, QWidget *parent = nullptr);

    // Loads the page and brings the window to the front; stops with
    // "无法打开帮助文件：…" when the page cannot be read.
    void showPage();

    QTextBrowser *browser() const { return browser_; }
    QPushButton *browserButton() const { return browserButton_; }
    QPushButton *closeButton() const { return closeButton_; }

private:
    QString pagePath_;
    QTextBrowser *browser_ = nullptr;
    QPushButton *browserButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
};
