#pragma once
// The button bar of the main window: groups, captions, hints and how each screen opens.
// A button without an opener is shown disabled as "under construction"; a screen enables
// its button by giving it an opener in the table of BotoesPrincipal.cpp.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace mavik {
class ContextoAplicacao;
}

namespace mavik::ui {

// MDI child, dialog over the dimmed background, or plain modal dialog.
enum class Abertura { Mdi, Esmaecido, Modal };

// Creates the screen (a QDialog for Esmaecido and Modal) with `pai` as its parent.
using AbridorTela = std::function<QWidget*(ContextoAplicacao& contexto, QWidget* pai)>;

struct BotaoPrincipal {
  QString id;  // object name of the button: "btn" + id
  QString grupo;
  QString texto;
  QString dica;
  Abertura abertura;
  AbridorTela abrir;
};

const std::vector<BotaoPrincipal>& botoesPrincipais();

// The hint of a button whose screen is not in this version yet.
QString dicaEmConstrucao();

}  // namespace mavik::ui
