// mavik-cli --config FILE [--login L] COMMAND ...
// The module's runs without a display. Exit status: 0 done, 1 done with errors in the
// run's log, 2 refused by validation, 3 failure or stopped (Ctrl+C, SIGTERM).
#include "app/UsuarioSuite.h"
#include "app/banco/DesligamentoFB.h"
#include "app/configuracao/Inicializacao.h"
#include "app/configuracao/LinhaComando.h"
#include "app/configuracao/Traducoes.h"
#include "app/erros/AppException.h"
#include "app/erros/Erros.h"
#include "app/erros/Finalizacao.h"
#include "app/erros/TratadorErros.h"
#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "pad/TdmPAD.h"

#include <QCommandLineParser>
#include <QCoreApplication>

using namespace mavik;
using namespace mavik::cli;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("mavik-cli"));
  instalarTraducoes(app);  // dates, and the parser's own texts

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("MAVIK sem interface gráfica."));
  parser.addHelpOption();
  adicionarOpcao(parser, {QStringLiteral("config"),
                          QStringLiteral("KLOV.INI a usar no lugar do que está ao lado do executável."),
                          QStringLiteral("ARQUIVO")});
  adicionarOpcao(
      parser, {QStringLiteral("login"), QStringLiteral("Login do usuário da suíte."), QStringLiteral("L")});
  adicionarOpcao(parser,
                 {QStringLiteral("nome"), QStringLiteral("Nome do usuário da suíte."), QStringLiteral("N")});
  adicionarOpcao(
      parser, {QStringLiteral("codigo"), QStringLiteral("Código do usuário da suíte."), QStringLiteral("C")});
  adicionarOpcao(parser, {QStringLiteral("nivel"), QStringLiteral("Nível de permissão do usuário."),
                          QStringLiteral("P")});
  adicionarOpcao(
      parser, {QStringLiteral("sim"), QStringLiteral("Responde \"sim\" às perguntas (o padrão é \"não\").")});
  QString usos;
  for (const Comando& c : comandos()) {
    c.opcoes(parser);
    usos += QStringLiteral("\n  ") + QString::fromUtf8(c.uso);
  }
  for (const ComandoDeArquivos& c : comandosDeArquivos())
    usos += QStringLiteral("\n  ") + QString::fromUtf8(c.uso);
  parser.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("Comandos:") + usos);
  if (!processarLinhaComando(parser, app)) return kSaidaRecusado;

  const QStringList posicionais = parser.positionalArguments();
  if (posicionais.isEmpty()) {
    avisar(QStringLiteral("Informe o comando. Comandos:") + usos);
    return kSaidaRecusado;
  }
  // Commands over files alone start nothing: no configuration, no database.
  for (const ComandoDeArquivos& c : comandosDeArquivos())
    if (posicionais.first() == QLatin1String(c.nome)) return saidaConferida(c.executar(posicionais.mid(1)));
  const Comando* comando = nullptr;
  for (const Comando& c : comandos())
    if (posicionais.first() == QLatin1String(c.nome)) comando = &c;
  if (!comando || (posicionais.size() > 1 && !comando->aceitaArquivos)) {
    avisar(QStringLiteral("Comando desconhecido: ") + posicionais.join(QLatin1Char(' ')) +
           QStringLiteral(". Comandos:") + usos);
    return kSaidaRecusado;
  }

  UsuarioSuite usuario;
  usuario.login = parser.value(QStringLiteral("login"));
  usuario.nome = parser.value(QStringLiteral("nome"));
  usuario.codigo = parser.value(QStringLiteral("codigo"));
  usuario.nivel = parser.value(QStringLiteral("nivel"));
  definirUsuarioSuite(usuario);

  InteracaoTerminal interacaoTerminal(parser.isSet(QStringLiteral("sim")));
  registrarTdmPAD();
  try {
    auto contexto = iniciarAplicacao(parser.value(QStringLiteral("config")));
    int saida = kSaidaFalha;
    try {
      saida = comando->executar(*contexto, parser);
    } catch (const PedidoFinalizacao&) {
      // the check has already written its message
    } catch (const std::exception&) {
      avisar(mensagemLinhaComando(std::current_exception()));
    }
    saida = saidaConferida(saida);
    // Stopped by Ctrl+C or SIGTERM: the command has ended its transactions; the engine's
    // detach could now hang (see encerrarSemDesanexar).
    if (interacaoTerminal.cancelado()) encerrarSemDesanexar(saida);
    return saida;
  } catch (const PedidoFinalizacao&) {
    return kSaidaFalha;  // the check has already written its message
  } catch (const std::exception&) {
    avisar(mensagemLinhaComando(std::current_exception()));
    return kSaidaFalha;
  }
}
