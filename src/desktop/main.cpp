// mavik --config FILE --login L --nome N --codigo C --nivel P
// The desktop module, as the suite's main module starts it with the working user.
#include "app/UsuarioSuite.h"
#include "app/configuracao/Inicializacao.h"
#include "app/configuracao/LinhaComando.h"
#include "app/configuracao/Traducoes.h"
#include "app/erros/Erros.h"
#include "app/erros/Finalizacao.h"
#include "app/erros/TratadorErros.h"
#include "desktop/EncerramentoPorSinal.h"
#include "pad/TdmPAD.h"
#include "ui/FrmPrincipalRS.h"
#include "ui/IconeAplicacao.h"
#include "ui/InteracaoQt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

// Every exception that leaves an event handler reaches the one error handler.
class AplicacaoMavik : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receptor, QEvent* evento) override {
    try {
      return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
      mavik::tratarExcecao(e);
      if (mavik::finalizacaoSolicitada()) QApplication::exit(1);
      return false;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  AplicacaoMavik app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("MAVIK"));
  // No display name: the window system would append it to every caption ("Atenção - ..."),
  // and a message box's caption must be the system's text alone.
  mavik::instalarTraducoes(app);
  mavik::ui::instalarIconeAplicacao();

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("MAVIK: arquivos e demonstrativos para o Tribunal de Contas."));
  parser.addHelpOption();
  parser.addOption({QStringLiteral("config"),
                    QStringLiteral("KLOV.INI a usar no lugar do que está ao lado do executável."),
                    QStringLiteral("ARQUIVO")});
  parser.addOption(
      {QStringLiteral("login"), QStringLiteral("Login do usuário da suíte."), QStringLiteral("L")});
  parser.addOption(
      {QStringLiteral("nome"), QStringLiteral("Nome do usuário da suíte."), QStringLiteral("N")});
  parser.addOption(
      {QStringLiteral("codigo"), QStringLiteral("Código do usuário da suíte."), QStringLiteral("C")});
  parser.addOption(
      {QStringLiteral("nivel"), QStringLiteral("Nível de permissão do usuário."), QStringLiteral("P")});
  QCommandLineOption captura(QStringLiteral("captura"),
                             QStringLiteral("Grava a imagem da janela principal e termina."),
                             QStringLiteral("PNG"));
  captura.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(captura);
  // With --captura: opens the screen of a main-window button (e.g. GerarSiapc) first.
  QCommandLineOption capturaTela(QStringLiteral("captura-tela"),
                                 QStringLiteral("Abre a tela do botão ID antes de gravar a imagem."),
                                 QStringLiteral("ID"));
  capturaTela.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(capturaTela);
  if (!mavik::processarLinhaComando(parser, app)) return 2;

  mavik::ui::InteracaoQt interacao;
  mavik::UsuarioSuite usuario;
  usuario.login = parser.value(QStringLiteral("login"));
  usuario.nome = parser.value(QStringLiteral("nome"));
  usuario.codigo = parser.value(QStringLiteral("codigo"));
  usuario.nivel = parser.value(QStringLiteral("nivel"));
  if (!usuario.completo()) {
    interacao.mensagem(mavik::mensagemUsuarioAusente(), QStringLiteral("Atenção"), mavik::TipoMensagem::Erro,
                       mavik::Botoes::Ok);
    return 2;
  }
  mavik::definirUsuarioSuite(usuario);

  mavik::registrarTdmPAD();
  std::unique_ptr<mavik::ContextoAplicacao> contexto;
  std::unique_ptr<mavik::ui::TFrmPrincipalRS> janela;
  // SIGTERM ends the module as closing it would: a running job stops after its current
  // file, the window closes, the connections close on the way out.
  bool encerrar = false;
  mavik::desktop::EncerramentoPorSinal encerramento([&] {
    encerrar = true;
    interacao.definirCancelado(true);
    if (janela) janela->close();
    QApplication::exit(0);
  });
  try {
    contexto = mavik::iniciarAplicacao(parser.value(QStringLiteral("config")));
    janela = std::make_unique<mavik::ui::TFrmPrincipalRS>(*contexto);
  } catch (const mavik::PedidoFinalizacao&) {
    return 1;  // the check has shown its message
  } catch (const std::exception& e) {
    mavik::tratarExcecao(e);
    return 3;
  }
  if (encerrar) return 0;  // asked while starting, before the event loop ran
  if (QScreen* tela = QGuiApplication::primaryScreen()) janela->setGeometry(tela->availableGeometry());
  janela->showMaximized();

  if (parser.isSet(captura)) {
    const QString arquivo = parser.value(captura);
    if (parser.isSet(capturaTela)) {
      const QString id = parser.value(capturaTela);
      QTimer::singleShot(200, janela.get(), [&janela, id] {
        for (const mavik::ui::BotaoPrincipal& b : mavik::ui::botoesPrincipais())
          if (b.id == id) janela->abrir(b);
      });
    }
    QTimer::singleShot(800, janela.get(), [&janela, arquivo] {
      janela->grab().save(arquivo);
      QApplication::quit();
    });
  }
  const int status = app.exec();
  janela.reset();
  return status;
}
