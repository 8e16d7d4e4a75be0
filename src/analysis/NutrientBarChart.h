#pragma once
// The bar chart of a nutrient judgement: one horizontal bar per nutrient except fat, under
// a scale of 0 % to 200 % over a bar area 200 pixels wide with dotted red lines at 50 %,
// 100 % and 150 %. Each bar is 15 pixels high, D × 100 pixels long and captioned with D;
// its colour tells the verdict level. A click on a bar opens the evaluation window
// "营养素评价" with that nutrient's figures of the last computation shown.
#include "Verdict.h"

#include <QWidget>

class QPushButton;
class TjieguoForm;

class NutrientBarChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarAreaWidth = 200;
    static constexpr int kBarHeight = 15;

    explicit NutrientBarChart(QWidget *parent = nullptr);

    // The two headings above the bars (default "食谱营养素含量与RNA" and "标准比较图");
    // an empty text leaves its line out.
    void setTitle(const QString &title);
    QString title() const { return title_; }
    void setSubtitle(const QString &subtitle);
    QString subtitle() const { return subtitle_; }
    // A red note under the bars (the analyses: "注:蓝色的状态条可以点击 有食物启示").
    void setNote(const QString &note);
    QString note() const { return note_; }
    // A "关闭" button under the bars (the menu window hides the chart with it).
    void setCloseButtonVisible(bool visible);
    QPushButton *closeButton() const { return close_; }

    // Shows a computation: lengths, captions and colours from each nutrient's verdict.
    void setEvaluation(const NutrientEvaluation &evaluation);
    // Every bar to length 0 with the caption "0.00"; bar clicks open nothing until the next
    // computation.
    void clear();
    bool hasEvaluation() const { return hasEvaluation_; }
    const NutrientEvaluation &evaluation() const { return evaluation_; }

    bool isBarShown(int nutrient) const { return NutrientAt(nutrient).hasBar; }
    int barLength(int nutrient) const;      // 0 … 200 pixels
    QString caption(int nutrient) const;    // D as "0.00", "—" without a standard
    QColor barColour(int nutrient) const;
    // The clickable row of a shown bar: the whole 200 pixel bar area at the bar's height.
    QRect barArea(int nutrient) const;
    // The nutrient whose row holds the point, or -1.
    int nutrientAt(const QPoint &point) const;

    // The evaluation window bar clicks open (created on first use, then refilled).
    TjieguoForm *evaluationWindow();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void barClicked(int nutrient);
    void closeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Geometry {
        int left, labelWidth, barLeft, scaleTop, rowsTop, rowPitch, rowsBottom, captionWidth, width, noteTop,
            buttonTop, height;
    };
    Geometry geometry() const;
    int rowOf(int nutrient) const;  // position among the shown bars, -1 for fat
    void placeCloseButton();

    QString title_, subtitle_, note_;
    NutrientEvaluation evaluation_;
    bool hasEvaluation_ = false;
    QPushButton *close_;
    TjieguoForm *window_ = nullptr;
};
