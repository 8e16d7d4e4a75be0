/*
 * Builds the main window: a toolbar of drop-down menus, a navigation tree beside a stretched
 * background picture, a regrade button with a busy label, and a five-panel status bar with a
 * ticking clock. Menu items and tree leaves are created disabled and keyed by command code.
 * setCommand stores a callback for a code, and refreshEnabled then turns on the matching action
 * and tree node, so an entry is usable only once a command is registered. Menu clicks and the
 * tree's commandRequested signal both lead to runCommand, which looks up the stored callback and
 * runs it through RunGuarded. Each non-spontaneous show reads the database marker, adds missing
 * fields and fills in the operator's name.
 */
#include "TMainxifrm.h"

#include "Artwork.h"
#include "NavigationTree.h"
#include "Operators.h"
#include "data/AppContext.h"
#include "data/Guard.h"
#include "data/Messages.h"
#include "data/Schema.h"
#include "data/TfrmDM.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Message passed to StopWith when the marker query on table cood throws DbError.
const char *kMarkerUnreadableText = "更新数据库出错！";
// Message passed to StopWith when adding the missing later fields throws DbError.
const char *kAddFieldsFailedText = "处理表失败";

// The background picture, stretched over the area right of the tree.
class BackgroundArea : public QWidget {
public:
    // The picture is fetched once at construction and reused for every repaint.
    explicit BackgroundArea(QWidget *parent) : QWidget(parent), picture_(BackgroundPicture()) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Drawing into rect() scales the pixmap to the widget's current size, so the picture
        // stretches as the splitter or window is resized.
        p.drawPixmap(rect(), picture_);
    }

private:
    QPixmap picture_;
};

}  // namespace

TMainxifrm::TMainxifrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Mainxifrm"));
    setWindowTitle(QStringLiteral("朗禾幼儿园膳食营养分析系统 -- V9.5"));
    resize(800, 600);
    // With WA_QuitOnClose set, this window takes part in Qt's quit-on-last-window-closed rule.
    setAttribute(Qt::WA_QuitOnClose, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolBar_ = new QToolBar(this);
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolBar_);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    // The tree and background are created as children of the splitter; the addWidget calls below
    // fix them as the left and right panes.
    tree_ = new NavigationTree(splitter);
    tree_->setMinimumWidth(120);
    auto *background = new BackgroundArea(splitter);
    splitter->addWidget(tree_);
    splitter->addWidget(background);
    // Only the background pane (index 1) takes extra width on resize; the tree keeps its size.
    splitter->setStretchFactor(1, 1);
    // The initial widths 185 and 615 add up to the 800-pixel window width set above.
    splitter->setSizes({185, 615});
    layout->addWidget(splitter, 1);

    // The button is a child of the background area, not of a layout, so it floats over the picture
    // at the fixed position (24, 24).
    regradeButton_ = new QPushButton(QStringLiteral("请点此优化升级"), background);
    regradeButton_->setFixedSize(113, 40);
    regradeButton_->move(24, 24);
    // It starts disabled and hidden. setRegradeHandler controls whether it is enabled, and
    // runShowHandler controls whether it is visible.
    regradeButton_->setEnabled(false);
    regradeButton_->hide();
    connect(regradeButton_, &QPushButton::clicked, this, guarded([this] {
                if (regrade_)
                    regrade_();
            }));

    // The label sits at x=150, right of the 113-pixel button at x=24, so the two never overlap;
    // setRegradeBusy shows and hides it.
    regradeBusy_ = new QLabel(QStringLiteral("正在优化升级 请稍等"), background);
    regradeBusy_->setStyleSheet(QStringLiteral("color: red; font-weight: bold; background: #fff8e0; border: 1px solid #c0a060;"));
    regradeBusy_->setAlignment(Qt::AlignCenter);
    regradeBusy_->setFixedSize(220, 40);
    regradeBusy_->move(150, 24);
    regradeBusy_->hide();

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // Texts and widths pair up by index. The blank panel 2 receives the operator name in
    // runShowHandler, and the blank panel 4 receives the clock text in updateClock.
    const QStringList texts = {QStringLiteral("朗禾幼儿园营养分析系统"), QStringLiteral("操作员"), QString(),
                               QStringLiteral("时间"), QString()};
    const int widths[] = {135, 42, 90, 40, 160};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(texts.at(i), status);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        status->addWidget(panel);
        // panels_ keeps the labels in creation order, which the indices 2 and 4 used elsewhere
        // rely on.
        panels_ << panel;
    }
    layout->addWidget(status);

    buildMenus();
    buildTree();
    // Tree clicks reach the same runCommand as menu items, so both routes run only registered
    // commands.
    connect(tree_, &NavigationTree::commandRequested, this, [this](int code) { runCommand(code); });

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    // The timer is stopped while the clock text is updated and restarted afterwards, so each tick
    // waits a full second after the previous update finished.
    connect(clock_, &QTimer::timeout, this, [this] {
        clock_->stop();
        updateClock();
        clock_->start();
    });
    clock_->start();
    // Called once directly so the clock panel is filled before the first one-second tick.
    updateClock();

    // Centres the window on the primary screen's available area; with no primary screen the
    // position is left to Qt.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainxifrm::~TMainxifrm() = default;

QAction *TMainxifrm::addMenuItem(QMenu *menu, const QString &text, int code)
{
    // Each action starts disabled; refreshEnabled enables it once setCommand registers its code.
    QAction *action = menu->addAction(text);
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, code] { runCommand(code); });
    // menuActions_ keeps one action per code; a later item with the same code would replace the
    // earlier entry.
    menuActions_.insert(code, action);
    return action;
}

void TMainxifrm::buildMenus()
{
    // Each top-level menu opens from a tool button with an instant popup, so one click opens the
    // menu. The style sheet hides the drop-down arrow.
    auto addMenu = [this](const QString &caption) {
        auto *menu = new QMenu(caption, this);
        auto *button = new QToolButton(toolBar_);
        button->setObjectName(QStringLiteral("menuButton"));
        button->setText(caption);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setFixedSize(79, 20);
        button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
        toolBar_->addWidget(button);
        return menu;
    };

    QMenu *system = addMenu(QStringLiteral("系统"));
    addMenuItem(system, QStringLiteral("数据备份"), Command::Backup);
    // The restore submenu has no code of its own; only its single item is tracked.
    QMenu *restore = system->addMenu(QStringLiteral("数据恢复"));
    addMenuItem(restore, QStringLiteral("恢复备份"), Command::Restore);
    system->addSeparator();
    addMenuItem(system, QStringLiteral("操作员信息维护"), Command::OperatorMaintenance);
    addMenuItem(system, QStringLiteral("修改密码"), Command::PasswordChange);

    QMenu *children = addMenu(QStringLiteral("儿童信息管理"));
    addMenuItem(children, QStringLiteral("基本信息维护"), Command::ChildRegister);
    children->addSeparator();
    addMenuItem(children, QStringLiteral("升班转园管理"), Command::Promotion);
    children->addSeparator();

    QMenu *health = addMenu(QStringLiteral("体检与发育"));
    addMenuItem(health, QStringLiteral("体检与发育"), Command::Examinations);

    QMenu *food = addMenu(QStringLiteral("食物信息"));
    addMenuItem(food, QStringLiteral("食物信息维护"), Command::FoodTable);
    addMenuItem(food, QStringLiteral("食谱模板"), Command::MenuTemplates);
    addMenuItem(food, QStringLiteral("推荐食谱"), Command::RecommendedMenus);
    addMenuItem(food, QStringLiteral("营养素查询"), Command::NutrientQuery);
    addMenuItem(food, QStringLiteral("食谱设计"), Command::WeeklyMenu);

    QMenu *analysis = addMenu(QStringLiteral("营养分析"));
    addMenuItem(analysis, QStringLiteral("群体营养分析"), Command::GroupAnalysis);
    analysis->addSeparator();
    addMenuItem(analysis, QStringLiteral("个体营养分析"), Command::IndividualAnalysis);

    QMenu *help = addMenu(QStringLiteral("帮助"));
    addMenuItem(help, QStringLiteral("帮助"), Command::Help);
    addMenuItem(help, QStringLiteral("关于软件(联系我们)"), Command::About);
}

void TMainxifrm::buildTree()
{
    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon leafIcon = style()->standardIcon(QStyle::SP_FileIcon);
    // group is captured by reference, so addGroup updates it and the following addLeaf calls
    // attach to the latest group.
    QTreeWidgetItem *group = nullptr;
    auto addGroup = [&](const QString &text) {
        group = tree_->addNode(nullptr, text, 0);
        group->setIcon(0, groupIcon);
        return group;
    };
    auto addLeaf = [&](QTreeWidgetItem *parent, const QString &text, int code) {
        QTreeWidgetItem *item = tree_->addNode(parent, text, code);
        item->setIcon(0, leafIcon);
        // Only leaves whose code is not a multiple of ten, and is not RestoreGroup, start disabled
        // and are tracked in nodes_. For example, code 23 is tracked, while code 20 stays enabled
        // and refreshEnabled never touches it.
        if (code % 10 != 0 && code != Command::RestoreGroup) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            nodes_.insert(code, item);
        }
        return item;
    };

    addGroup(QStringLiteral("儿童信息管理"));
    addLeaf(group, QStringLiteral("基本信息维护"), Command::ChildRegister);
    addLeaf(group, QStringLiteral("升班转园管理"), Command::Promotion);
    addGroup(QStringLiteral("体检与发育"));
    addLeaf(group, QStringLiteral("体检与发育"), Command::Examinations);
    addGroup(QStringLiteral("食物信息"));
    addLeaf(group, QStringLiteral("食物信息维护"), Command::FoodTable);
    addLeaf(group, QStringLiteral("食谱模板"), Command::MenuTemplates);
    addLeaf(group, QStringLiteral("推荐食谱"), Command::RecommendedMenus);
    addLeaf(group, QStringLiteral("营养素查询"), Command::NutrientQuery);
    addLeaf(group, QStringLiteral("食谱设计"), Command::WeeklyMenu);
    addGroup(QStringLiteral("营养分析"));
    addLeaf(group, QStringLiteral("群体分析"), Command::GroupAnalysis);
    addLeaf(group, QStringLiteral("个体分析"), Command::IndividualAnalysis);
    addGroup(QStringLiteral("系统"));
    addLeaf(group, QStringLiteral("数据备份"), Command::Backup);
    // The restore node is built with addLeaf so it can hold a child, then given the group icon.
    // Its RestoreGroup code keeps it enabled and untracked.
    QTreeWidgetItem *restoreGroup = addLeaf(group, QStringLiteral("数据恢复"), Command::RestoreGroup);
    restoreGroup->setIcon(0, groupIcon);
    addLeaf(restoreGroup, QStringLiteral("恢复备份"), Command::Restore);
    addLeaf(group, QStringLiteral("操作员信息维护"), Command::OperatorMaintenance);
    addLeaf(group, QStringLiteral("修改密码"), Command::PasswordChange);
    addGroup(QStringLiteral("帮助"));
    addLeaf(group, QStringLiteral("帮助"), Command::Help);
    addLeaf(group, QStringLiteral("关于软件(联系我们)"), Command::About);
    // Expanding everything shows all leaves, including the nested restore item, without any
    // clicks.
    tree_->expandAll();
}

void TMainxifrm::setCommand(int code, std::function<void()> command)
{
    // Registering the same code again replaces the earlier command.
    commands_.insert(code, std::move(command));
    refreshEnabled(code);
}

void TMainxifrm::refreshEnabled(int code)
{
    // A code counts as enabled exactly when a command is stored for it. A code with no menu action
    // or no tracked tree node is passed over by the null checks.
    const bool enabled = commands_.contains(code);
    if (QAction *a = menuActions_.value(code))
        a->setEnabled(enabled);
    if (QTreeWidgetItem *item = nodes_.value(code)) {
        if (enabled)
            item->setFlags(item->flags() | Qt::ItemIsEnabled);
        else
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
}

bool TMainxifrm::commandEnabled(int code) const
{
    return commands_.contains(code);
}

void TMainxifrm::runCommand(int code)
{
    // Codes with no registered command are ignored silently, so clicks on group nodes do nothing.
    const auto it = commands_.constFind(code);
    if (it == commands_.constEnd())
        return;
    // The callback is copied before it runs, so the call still has a live function even if the
    // command replaces its own entry in commands_ while running.
    const std::function<void()> command = it.value();
    RunGuarded(command);
}

void TMainxifrm::setRegradeHandler(std::function<void()> handler)
{
    regrade_ = std::move(handler);
    // An empty handler disables the button; the click lambda also checks regrade_ before calling
    // it.
    regradeButton_->setEnabled(bool(regrade_));
}

void TMainxifrm::setRegradeBusy(bool busy)
{
    regradeBusy_->setVisible(busy);
    // repaint() draws the label immediately rather than on the next event-loop pass, so the change
    // is visible even if the caller keeps the loop busy right afterwards.
    regradeBusy_->repaint();
}

void TMainxifrm::runShowHandler()
{
    Database &db = DM().db();
    QString marker;
    try {
        // The marker is the first value of column b in table cood, trimmed of surrounding
        // whitespace.
        marker = db.scalar(QStringLiteral("select b from cood")).toString().trimmed();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kMarkerUnreadableText));
    }
    // The button is shown for any marker text other than "200".
    regradeButton_->setVisible(marker != QLatin1String("200"));
    try {
        // Added z-score fields set the marker back: the stored examinations wait for the re-grading.
        if (Schema::NeedsRegrading(Schema::AddMissingLaterFields(db)))
            regradeButton_->show();
    } catch (const DbError &) {
        StopWith(QString::fromUtf8(kAddFieldsFailedText));
    }
    // Panel 2 is the blank panel next to the 操作员 label.
    panels_.at(2)->setText(CurrentOperator().name);
}

void TMainxifrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is restored
    // after being minimised. Only shows triggered by the program run the handler, and it runs
    // through RunGuarded.
    if (!event->spontaneous())
        RunGuarded([this] { runShowHandler(); });
}

QString TMainxifrm::clockText(const QDateTime &t)
{
    // Hours are not zero-padded, while month and day are; for example, a time prints as 9:07:03.
    return t.toString(QStringLiteral("yyyy年MM月dd日 H:mm:ss"));
}

void TMainxifrm::updateClock()
{
    // When ctx().clock is set, it supplies the time instead of the system clock.
    panels_.at(4)->setText(clockText(ctx().clock ? ctx().clock->now() : QDateTime::currentDateTime()));
}
