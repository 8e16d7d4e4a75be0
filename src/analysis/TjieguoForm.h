#pragma once
// The evaluation window "营养素评价": one nutrient's content, standard, ratio and advice
// text from the last computation of the window whose bar was clicked. It is modal to the
// application but shown without a nested event loop, so callers and tests continue at once.
#include "Verdict.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TjieguoForm : public QDialog {
    Q_OBJECT
public:
    explicit TjieguoForm(QWidget *parent = nullptr);

    // Fills the window for one nutrient of a computation.
    void fill(const NutrientEvaluation &evaluation, int nutrient);
    // Fills the window and shows it in front of everything, modal to the application.
    void showFor(const NutrientEvaluation &evaluation, int nutrient);

    int nutrient() const { return nutrient_; }
    QLabel *nameLabel() const { return name_; }
    QLabel *contentLabel() const { return content_; }
    QLabel *standardLabel() const { return standard_; }
    QLabel *ratioLabel() const { return ratio_; }
    QPlainTextEdit *adviceBox() const { return advice_; }
    QLabel *missingLabel() const { return missing_; }
    QPushButton *closeButton() const { return close_; }

private:
    int nutrient_ = -1;
    QLabel *name_, *content_, *standard_, *ratio_, *missing_;
    QLabel *contentUnit_ = nullptr, *standardUnit_ = nullptr;
    QPlainTextEdit *advice_;
    QPushButton *close_;
};
