#include "ui/AjusteTela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace mavik::ui {
namespace {

// What the window system adds around a window: its frame and its title bar.
constexpr int kMoldura = 16;
constexpr int kTitulo = 40;

}  // namespace

void ajustarATela(QWidget* janela, const QSize& desejado) {
  QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
  if (!tela) {
    janela->resize(desejado);
    return;
  }
  const QRect area = tela->availableGeometry();
  const QSize maximo(std::max(area.width() - kMoldura, 320), std::max(area.height() - kTitulo, 240));
  const QSize minimo = janela->minimumSizeHint().boundedTo(maximo);
  janela->resize(desejado.expandedTo(minimo).boundedTo(maximo));
}

}  // namespace mavik::ui
