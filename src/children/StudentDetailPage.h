#pragma once
// The detail page of "基本信息维护": one child with photo, and the shared detail tool bar
// (增加, 修改, 保存, 删除, 取消, 返回). The page shows and reads back a ChildRecord; the
// window runs the flows. Controls carry object names (numberEdit, classEdit, ...).
#include "ChildRegister.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class DetailToolBar;

class StudentDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit StudentDetailPage(QWidget *parent = nullptr);

    DetailToolBar *toolBar() const { return tools_; }
    QLineEdit *numberEdit() const { return number_; }

    // Shows the child (the stored photo as JPEG bytes) and forgets a loaded photo.
    void showChild(const ChildRecord &record, const QByteArray &photo);
    // The child as shown when it was put on the page.
    const ChildRecord &shownChild() const { return shown_; }
    // The child as the controls now hold it, with the shown child's iuk and the photo
    // loaded by "载入照片" during the edit.
    ChildRecord typedChild() const;
    void focusField(ChildField field);

private:
    void loadPhotoClick();
    void showPhoto(const QByteArray &jpeg);
    void stateChanged();

    QLineEdit *number_, *name_, *father_, *mother_, *fatherWork_, *motherWork_, *origin_, *phone_, *address_;
    QComboBox *class_;
    QRadioButton *boy_, *girl_;
    QDateEdit *birthDate_, *entryDate_;
    QPlainTextEdit *remarks_;
    QLabel *photo_;
    QPushButton *loadPhoto_;
    DetailToolBar *tools_;

    ChildRecord shown_;
    QByteArray pendingPhoto_;  // loaded by 载入照片 during the editing
    bool photoLoaded_ = false;
};
