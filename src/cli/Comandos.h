#pragma once
// The commands of mavik-cli. A command is one function over the started application and
// the parsed command line, plus the function that declares its options; adding one is
// one line in the table of Comandos.cpp.

#include <QCommandLineParser>
#include <QStringList>
#include <vector>

namespace mavik {
class ContextoAplicacao;
}

namespace mavik::cli {

// Exit status of the command line. A run stopped by the person (Ctrl+C) ends with kSaidaFalha.
enum Saida : int { kSaidaOk = 0, kSaidaComErros = 1, kSaidaRecusado = 2, kSaidaFalha = 3 };

struct Comando {
  const char* nome;
  const char* uso;  // its arguments, for the help text
  void (*opcoes)(QCommandLineParser& parser);
  int (*executar)(ContextoAplicacao& contexto, const QCommandLineParser& parser);
  bool aceitaArquivos = false;  // takes file names after its options (bvmovant --criar F1 F2 ...)
};

const std::vector<Comando>& comandos();

// A command that reads only files: it runs without the configuration and the database,
// over its own positional arguments.
struct ComandoDeArquivos {
  const char* nome;
  const char* uso;
  int (*executar)(const QStringList& argumentos);
};

const std::vector<ComandoDeArquivos>& comandosDeArquivos();

// Adds an option unless another command already declared one of that name.
void adicionarOpcao(QCommandLineParser& parser, const QCommandLineOption& opcao);

// Writes a message line on stderr.
void avisar(const QString& texto);
// The command's exit status once its output is flushed: a report cut short by a full
// disk or a closed pipe is a failure (kSaidaFalha, said on stderr), never a success.
int saidaConferida(int saida);
// A result line of a command: through the terminal's port (it clears a progress line
// first) when that is the one in use, else straight to stderr.
void escreverResultado(const QString& texto);

// entidades [--entidade N | --grupo N]
void opcoesEntidades(QCommandLineParser& parser);
int comandoEntidades(ContextoAplicacao& contexto, const QCommandLineParser& parser);

// sequencia --mes MM (--entidade N | --grupo N)
void opcoesSequencia(QCommandLineParser& parser);
int comandoSequencia(ContextoAplicacao& contexto, const QCommandLineParser& parser);
// pad --mes MM (--entidade N | --grupo N) [--arquivos A,B,...] [--pasta-ant DIR]
void opcoesPAD(QCommandLineParser& parser);
int comandoPAD(ContextoAplicacao& contexto, const QCommandLineParser& parser);

// licitacon --data DD/MM/AAAA (--entidade N | --grupo N) [--pasta DIR] [--verificar]
void opcoesLicitacon(QCommandLineParser& parser);
int comandoLicitacon(ContextoAplicacao& contexto, const QCommandLineParser& parser);
// licitacon-liberar (--licitacao N | --contrato C | --todas --de DATA --ate DATA) [--entidade N | --grupo N]
void opcoesLicitaconLiberar(QCommandLineParser& parser);
int comandoLicitaconLiberar(ContextoAplicacao& contexto, const QCommandLineParser& parser);

// auxiliares (--entidade N | --grupo N) --pasta DIR [--arquivos ORGAO,UNIORCAM,...]
void opcoesAuxiliares(QCommandLineParser& parser);
int comandoAuxiliares(ContextoAplicacao& contexto, const QCommandLineParser& parser);
// anterior (--entidade N | --grupo N) --pasta DIR
void opcoesAnterior(QCommandLineParser& parser);
int comandoAnterior(ContextoAplicacao& contexto, const QCommandLineParser& parser);
// limpar-anterior (--entidade N | --grupo N)
void opcoesLimparAnterior(QCommandLineParser& parser);
int comandoLimparAnterior(ContextoAplicacao& contexto, const QCommandLineParser& parser);
// bvmovant (--entidade N | --grupo N) --criar FILE...
void opcoesBVMOVANT(QCommandLineParser& parser);
int comandoBVMOVANT(ContextoAplicacao& contexto, const QCommandLineParser& parser);

// conferir PASTA: 0 every rule passes, 1 findings, 2 not a PAD folder.
int comandoConferir(const QStringList& argumentos);

}  // namespace mavik::cli
