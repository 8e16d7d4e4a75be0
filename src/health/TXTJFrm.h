#pragma once
// "体格检查": the examination list with its filters, and the detail page to view, add, edit and
// delete one examination, with the grade statistics, growth charts and printing opened from them.
// Controls carry object names (queryButton, grid, tzEdit, ...) by which tests reach them.
#include "ExaminationEditor.h"
#include "ExaminationQuery.h"
#include "GrowthCurves.h"
#include "output/EditState.h"
#include "output/ReportTemplate.h"

#include <QDialog>
#include <functional>
#include <optional>

class QTabWidget;
class ExaminationDetailPage;
class ExaminationQueryPage;
class ListContextMenu;
class ListGrid;
class RowsModel;
class TZpjForm;
class TfypjForm;
class TtishiForm;

class TXTJFrm : public QDialog {
    Q_OBJECT
public:
    // The modal windows opened from this one. They default to the child-number window "体检",
    // "总体评价" and "体检评价"; tests replace them.
    struct Dialogs {
        std::function<std::optional<ChildSummary>()> chooseChild;
        std::function<void(const ExaminationFilter &lastQuery, int listRows, GrowthMode mode)> showStatistics;
        std::function<void(const ChartExamination &exam, GrowthMode mode)> showCharts;
    };

    explicit TXTJFrm(QWidget *parent = nullptr);
    ~TXTJFrm() override;

    Dialogs &dialogs() { return dialogs_; }
    TtishiForm *childNumberWindow() const { return tishi_; }
    RowsModel *model() const;
    ListGrid *grid() const;
    ListContextMenu *contextMenu() const;
    EditState editState() const;
    const ExaminationEditor &editor() const { return *editor_; }
    // The filter of the last query that ran without a stop.
    const ExaminationFilter &lastQuery() const { return lastQuery_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void pageChanged(int index);
    void runQuery();
    void requery(const ExaminationFilter &filter, qint64 positionOn);
    void statisticsClick(GrowthMode mode);
    void printListClick();
    void exportClick();
    void contextModifyClick();
    void afterListDeletion();

    void addClick();
    void modifyClick();
    void saveClick();
    void deleteClick();
    void cancelClick();
    void chartClick(GrowthMode mode);
    void printFormClick();
    void bindEditor();
    void showCurrentExamination();
    void showEditor();

    QTabWidget *pages_;
    ExaminationQueryPage *query_;
    ExaminationDetailPage *detail_;
    TtishiForm *tishi_;
    TZpjForm *statistics_;
    TfypjForm *charts_;
    Dialogs dialogs_;
    std::optional<ExaminationEditor> editor_;  // on the connection of the current opening
    ExaminationFilter lastQuery_;
    ReportTemplate report_;
    bool requerying_ = false;
};
