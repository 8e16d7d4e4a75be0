#pragma once
// The busy panel of a window: a framed text ("正  在  分  析") centred over the
// window or page while a long operation runs, painted at once.
#include <QLabel>

class BusyPanel : public QLabel {
    Q_OBJECT
public:
    explicit BusyPanel(QWidget *host);

    // Shows the text centred over the host and paints it before returning.
    void showText(const QString &text);
};

// Shows the panel for the life of the object.
class BusyScope {
public:
    BusyScope(BusyPanel *panel, const QString &text) : panel_(panel) { panel_->showText(text); }
    ~BusyScope() { panel_->hide(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    BusyPanel *panel_;
};
