#pragma once
// Connects "请点此优化升级" of the main window to the re-grading run: the busy panel while it runs,
// the button hidden after a complete run, left visible after a failed one.
class TMainxifrm;

void ConnectRegradeButton(TMainxifrm &main);
