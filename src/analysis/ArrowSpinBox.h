#pragma once
// A spin box changed by its arrows (and the arrow keys) only: typing is refused.
class QSpinBox;
class QWidget;

QSpinBox *ArrowsOnlySpinBox(int from, int to, QWidget *parent = nullptr);
