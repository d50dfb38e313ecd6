#pragma once
// The module's icon, for every window it shows.

#include <QIcon>

namespace mavik::ui {

QIcon iconeMavik();
// Makes it the icon of every window of the application (dialogs and message boxes too).
void instalarIconeAplicacao();

}  // namespace mavik::ui
