/*
 * Program runs the start-up in order: pinyin table, single-instance check, database, splash,
 * login, then the main windows and the event loop. When the loop ends, it closes and compacts the
 * database. Program owns the data module and every window. The tool windows are children of the
 * main window and open through commands set on it. A later start of the program only signals this
 * one, which brings its front window forward.
 */
#include "StartUp.h"

#include "DatabaseAtStart.h"
#include "HelpPage.h"
#include "Operators.h"
#include "RegradeButton.h"
#include "SingleInstance.h"
#include "SplashWindow.h"
#include "TAboutFrm.h"
#include "TChgPwdFrm.h"
#include "THelpFrm.h"
#include "TMainxifrm.h"
#include "TUserManageFrm.h"
#include "TUserlogyfForm1.h"
#include "analysis/TGerenForm.h"
#include "analysis/TselectForm.h"
#include "backup/TDataBackupfrm.h"
#include "children/TLeaveFrm.h"
#include "children/TStudentInfoFrm.h"
#include "data/AppContext.h"
#include "food/TReMenuFrm.h"
#include "health/TXTJFrm.h"
#include "food/TTemplateFrm.h"
#include "food/TchaxunFrm.h"
#include "food/TmainenanceFrm.h"
#include "menu/Tcaipuform.h"
#include "data/Messages.h"
#include "data/TfrmDM.h"
#include "food/PinyinTable.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

Program::Program(QString programDir) : programDir_(std::move(programDir)) {}

Program::~Program() = default;

bool Program::loadPinyin()
{
    try {
        // A PinyinLoadError is shown as an error, and run then ends with code 1 before anything
        // else is opened.
        PinyinTable::instance().load(programDir_);
        return true;
    } catch (const PinyinLoadError &e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool Program::anotherInstanceRaised()
{
    // The key is derived from the program directory.
    instance_ = std::make_unique<SingleInstance>(SingleInstance::keyFor(programDir_));
    // When a running instance took the signal, this one stops here and run returns 0 without
    // touching the database.
    if (instance_->signalRunningInstance())
        return true;
    // From now on, each later start calls raiseWindows on this instance.
    instance_->listen([this] { raiseWindows(); });
    return false;
}

void Program::raiseWindows()
{
    // Priority is an open modal dialog first, then the main window, then any active window, then
    // the login window while it is visible. Before any of these exist, nothing happens.
    QWidget *target = main_ ? static_cast<QWidget *>(main_.get()) : nullptr;
    if (QWidget *modal = QApplication::activeModalWidget())
        target = modal;
    if (!target)
        target = QApplication::activeWindow();
    if (!target && login_ && login_->isVisible())
        target = login_.get();
    if (target) {
        // showNormal restores a minimized window before it is raised.
        target->showNormal();
        target->raise();
        target->activateWindow();
    }
}

bool Program::openDatabase()
{
    // The old data module is released before the file is opened again, so two connections to it
    // never exist at once.
    dm_.reset();
    dm_ = OpenDatabaseAtStart(programDir_);
    return dm_ != nullptr;
}

void Program::createMainWindows()
{
    main_ = std::make_unique<TMainxifrm>();
    operators_ = std::make_unique<TUserManageFrm>(main_.get());
    password_ = std::make_unique<TChgPwdFrm>(main_.get());
    about_ = std::make_unique<TAboutFrm>(main_.get());
    children_ = std::make_unique<TStudentInfoFrm>(main_.get());
    promotion_ = std::make_unique<TLeaveFrm>(main_.get());
    examinations_ = std::make_unique<TXTJFrm>(main_.get());
    foods_ = std::make_unique<TmainenanceFrm>(main_.get());
    templates_ = std::make_unique<TTemplateFrm>(main_.get());
    recommended_ = std::make_unique<TReMenuFrm>(main_.get());
    nutrientQuery_ = std::make_unique<TchaxunFrm>(main_.get());
    backup_ = std::make_unique<TDataBackupfrm>(main_.get());
    weeklyMenu_ = std::make_unique<Tcaipuform>(main_.get());
    // The name is read each time through the function, so it is always the name of the logged-in
    // operator.
    groupAnalysis_ = std::make_unique<TselectForm>(main_.get(), [] { return CurrentOperator().name; });
    individualAnalysis_ = std::make_unique<TGerenForm>(main_.get());

    ConnectRegradeButton(*main_);
    main_->setCommand(Command::OperatorMaintenance, [this] { operators_->exec(); });
    main_->setCommand(Command::PasswordChange, [this] { password_->exec(); });
    main_->setCommand(Command::About, [this] { about_->exec(); });
    main_->setCommand(Command::ChildRegister, [this] { children_->exec(); });
    main_->setCommand(Command::Promotion, [this] { promotion_->exec(); });
    main_->setCommand(Command::Examinations, [this] { examinations_->exec(); });
    main_->setCommand(Command::FoodTable, [this] { foods_->exec(); });
    main_->setCommand(Command::MenuTemplates, [this] { templates_->exec(); });
    main_->setCommand(Command::RecommendedMenus, [this] { recommended_->exec(); });
    main_->setCommand(Command::NutrientQuery, [this] { nutrientQuery_->exec(); });
    main_->setCommand(Command::WeeklyMenu, [this] { weeklyMenu_->exec(); });
    main_->setCommand(Command::GroupAnalysis, [this] { groupAnalysis_->exec(); });
    main_->setCommand(Command::IndividualAnalysis, [this] { individualAnalysis_->exec(); });
    // One backup window serves both backup and restore, told apart by its caption.
    main_->setCommand(Command::Backup, [this] { backup_->openAs(TDataBackupfrm::backupCaption()); });
    main_->setCommand(Command::Restore, [this] { backup_->openAs(TDataBackupfrm::restoreCaption()); });
    // A completed restore ends the program; the next start uses the restored file.
    backup_->setRestoredHandler(
        [this] { QMetaObject::invokeMethod(main_.get(), &QWidget::close, Qt::QueuedConnection); });
    help_ = std::make_unique<THelpFrm>(HelpPagePath(programDir_), main_.get());
    main_->setCommand(Command::Help, [this] { help_->showPage(); });
}

std::unique_ptr<SplashWindow> Program::showSplash()
{
    auto splash = std::make_unique<SplashWindow>();
    splash->show();
    // The event loop keeps running, so the window is exposed and its picture painted.
    QEventLoop wait;
    QTimer::singleShot(splashMilliseconds, &wait, &QEventLoop::quit);
    // User input is held back until the wait ends, so clicks during the splash do not reach any
    // window.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    return splash;
}

void Program::end()
{
    // Nothing to do when the database was never opened.
    if (!dm_)
        return;
    const QString path = dm_->databasePath();
    // The connection is closed first, so the compaction works on a file nothing holds open.
    dm_->close();
    TfrmDM::CompactDataFile(path, TfrmDM::databasePassword());
}

int Program::run()
{
    if (!loadPinyin())
        return 1;
    if (anotherInstanceRaised())
        return 0;
    // A database that cannot be used has been explained; the program ends.
    if (!openDatabase())
        return 1;
    login_ = std::make_unique<TUserlogyfForm1>();
    auto splash = showSplash();

    // The splash is destroyed before the login window runs, so the two never show together.
    splash.reset();

    if (login_->exec() != QDialog::Accepted)
        return 0;

    createMainWindows();
    main_->show();
    // end runs only after the event loop has returned; its exit code is what run answers.
    const int code = QApplication::exec();
    end();
    return code;
}
