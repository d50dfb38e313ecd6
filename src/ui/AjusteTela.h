#pragma once
// Window sizes that fit the accountants' common screen (1366x768 with a taskbar).

#include <QSize>

class QWidget;

namespace mavik::ui {

// Resizes a top-level window to `desejado`, but never beyond the work area of its screen
// (the taskbar left out, room kept for the frame and the title bar), nor below what its
// layout needs when that fits.
void ajustarATela(QWidget* janela, const QSize& desejado);

}  // namespace mavik::ui
