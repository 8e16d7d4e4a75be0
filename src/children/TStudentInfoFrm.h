#pragma once
// "基本信息维护": the register's query page with its list, and the detail page to view one
// child with photo, add, change and delete children. Controls carry object names
// (queryButton, grid, numberEdit, ...) by which tests reach them.
#include "output/EditState.h"
#include "output/ReportTemplate.h"

#include <QDialog>

class QTabWidget;
class ListContextMenu;
class ListGrid;
class RowsModel;
class StudentDetailPage;
class StudentQueryPage;

class TStudentInfoFrm : public QDialog {
    Q_OBJECT
public:
    explicit TStudentInfoFrm(QWidget *parent = nullptr);
    ~TStudentInfoFrm() override;

    RowsModel *model() const;
    ListGrid *grid() const;
    ListContextMenu *contextMenu() const;
    EditState editState() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void pageChanged(int index);
    void runQuery();
    void printClick();
    void exportClick();
    void contextModifyClick();
    void reloadInKindergarten();

    void addClick();
    void modifyClick();
    void saveClick();
    void deleteClick();
    void cancelClick();
    void numberEdited();
    void cancelWith(const QString &message);
    void showCurrentChild();

    QTabWidget *pages_;
    StudentQueryPage *query_;
    StudentDetailPage *detail_;
    ReportTemplate report_;
};
