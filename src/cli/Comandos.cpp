/*
 * Holds the two command tables the program dispatches from, and the helpers that commands share
 * for declaring options and writing text. main walks comandos() once so that each entry declares
 * its options on a single parser, then again to match the first positional argument;
 * comandosDeArquivos() is searched in between, as its entries need no application context. A
 * command's status then passes through saidaConferida before the program exits.
 */
#include "cli/Comandos.h"

#include "cli/InteracaoTerminal.h"

#include <QHash>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mavik::cli {

const std::vector<Comando>& comandos() {
  // Static because main keeps a pointer to the chosen entry while the command runs. Table order is
  // also the order of the help text and of option declaration.
  static const std::vector<Comando> tabela = {
      {"entidades", "entidades [--entidade N | --grupo N]", opcoesEntidades, comandoEntidades},
      {"sequencia", "sequencia --mes MM (--entidade N | --grupo N)", opcoesSequencia, comandoSequencia},
      {"pad", "pad --mes MM (--entidade N | --grupo N) [--arquivos A,B,...] [--pasta-ant DIR]", opcoesPAD,
       comandoPAD},
      {"licitacon", "licitacon --data DD/MM/AAAA (--entidade N | --grupo N) [--pasta DIR] [--verificar]",
       opcoesLicitacon, comandoLicitacon},
      {"licitacon-liberar",
       "licitacon-liberar (--licitacao N | --contrato C | --todas --de DATA --ate DATA) [--entidade N | "
       "--grupo N]",
       opcoesLicitaconLiberar, comandoLicitaconLiberar},
      {"auxiliares", "auxiliares (--entidade N | --grupo N) --pasta DIR [--arquivos ORGAO,UNIORCAM,...]",
       opcoesAuxiliares, comandoAuxiliares},
      {"anterior", "anterior (--entidade N | --grupo N) --pasta DIR", opcoesAnterior, comandoAnterior},
      {"limpar-anterior", "limpar-anterior (--entidade N | --grupo N)", opcoesLimparAnterior,
       comandoLimparAnterior},
      {"bvmovant", "bvmovant (--entidade N | --grupo N) (--criar ARQUIVO... | --exportar --mes MM)",
       opcoesBVMOVANT, comandoBVMOVANT, true},
  };
  return tabela;
}

const std::vector<ComandoDeArquivos>& comandosDeArquivos() {
  static const std::vector<ComandoDeArquivos> tabela = {
      {"conferir", "conferir PASTA", comandoConferir},
  };
  return tabela;
}

void adicionarOpcao(QCommandLineParser& parser, const QCommandLineOption& opcao) {
  // Commands share option names (--entidade, --grupo, --mes): declared once.
  static QHash<const QCommandLineParser*, QSet<QString>> declaradas;
  // Keyed by the parser's address, so each parser has its own set of declared names.
  QSet<QString>& nomes = declaradas[&parser];
  // One name already taken drops the whole option, aliases included; nothing is recorded until all
  // its names have been checked.
  for (const QString& nome : opcao.names())
    if (nomes.contains(nome)) return;
  for (const QString& nome : opcao.names()) nomes.insert(nome);
  parser.addOption(opcao);
}

void avisar(const QString& texto) { std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData()); }

int saidaConferida(int saida) {
  // Cleared first because ferror can report an earlier write error while this flush succeeds;
  // errno then stays 0 and the message gives no cause.
  errno = 0;
  const bool falhou = std::fflush(stdout) != 0 || std::ferror(stdout);
  if (!falhou) return saida;
  const int erro = errno;
  avisar(
      QStringLiteral("Não foi possível gravar a saída do comando%1.")
          .arg(erro != 0 ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(erro)) : QString()));
  return kSaidaFalha;
}

void escreverResultado(const QString& texto) {
  if (auto* terminal = dynamic_cast<InteracaoTerminal*>(&interacao()))
    terminal->escreverLinha(texto);
  else
    avisar(texto);
}

}  // namespace mavik::cli
