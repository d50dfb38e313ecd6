/*
 * Checks how a failed attach to a Firebird database is explained to the user. causaFalhaAnexacao
 * reads a FalhaAnexacao, which holds the library's error codes, their text arguments, the system's
 * error number and some flags, and picks one Portuguese sentence. ErroConexao joins such a
 * sentence with the database name and the library's own text into the final message. The two
 * halves are tested apart, so the second test passes ready-made sentences.
 */
#include "app/erros/FalhaConexao.h"

#include <gtest/gtest.h>

using namespace mavik;

namespace {

// Error codes of the Firebird client library, as its header numbers them.
constexpr qint64 kIoError = 335544344;        // I/O error during <operation> for file
constexpr qint64 kIoOpenErr = 335544734;      // error while trying to open file
constexpr qint64 kLogin = 335544472;          // user name and password are not defined
constexpr qint64 kNetworkError = 335544721;   // unable to complete network request
constexpr qint64 kNetConnectErr = 335544722;  // failed to establish a connection
constexpr qint64 kNetLookupErr = 335544704;   // failed to locate host machine
constexpr qint64 kConnLost = 335544648;       // connection lost to pipe server
constexpr qint64 kConnectReject = 335544421;  // connection rejected by remote interface
constexpr qint64 kAlreadyOpened = 335545107;  // database already opened with engine instance
constexpr qint64 kNoPriv = 335544352;         // no permission for <access> to <object>
constexpr qint64 kBadDbFormat = 335544323;    // file is not a valid database
constexpr qint64 kRandom = 335544382;         // a text of the library's own
constexpr qint64 kWrongOds = 335544379;       // unsupported on-disk structure
constexpr qint64 kShutdown = 335544528;       // database shutdown
constexpr qint64 kArithExcept = 335544321;    // arithmetic exception, numeric overflow ...

// Fills in what the rows vary and leaves the remaining members at their defaults; the flags
// semResposta and semSenha are set by hand where a case needs them.
FalhaAnexacao falha(QList<qint64> codigos, QStringList argumentos = {}, qint64 erroSistema = 0,
                    bool windows = false) {
  FalhaAnexacao f;
  f.codigos = codigos;
  f.argumentos = argumentos;
  f.erroSistema = erroSistema;
  f.erroWindows = windows;
  // Turns up in the text for a silent server: "O servidor não respondeu em 15 segundos."
  f.tempoLimite = 15;
  return f;
}

}  // namespace

// One code is not always enough. kNetworkError alone means a network failure, with kNetConnectErr
// a closed port and with kNetLookupErr an unknown server, so the accompanying code has to be
// considered before the general one.
TEST(FalhaConexao, CausaPeloCodigoDaBiblioteca) {
  const QString naoEncontrado = QStringLiteral("O arquivo não foi encontrado.");
  const QString emUso = QStringLiteral(
      "O arquivo está em uso por outro processo (outro servidor Firebird ou programa com a base aberta).");
  const QString somenteLeitura =
      QStringLiteral("O arquivo é somente leitura: não há permissão para gravar nele.");
  const QString danificado = QStringLiteral("O arquivo está danificado ou não é uma base de dados Firebird.");
  const QString recusou = QStringLiteral(
      "O servidor não aceitou a conexão: o Firebird não está em execução nele ou a porta está fechada.");

  // The same code as in the row for a refusal without timeout; only the flag separates a server
  // that never answered from one that turned down an incompatible connection.
  FalhaAnexacao semResposta = falha({kConnectReject});
  semResposta.semResposta = true;
  // The flag adds a hint to the plain login text, saying where a password can be configured.
  FalhaAnexacao semSenha = falha({kLogin});
  semSenha.semSenha = true;
  // A code with no sentence of its own falls back to the library's text, of which only the first
  // line is used: "mais" after the line break must not appear.
  FalhaAnexacao desconhecida = falha({kArithExcept});
  desconhecida.texto = QStringLiteral("arithmetic exception, numeric overflow, or string truncation\nmais");

  struct Caso {
    const char* nome;
    FalhaAnexacao falha;
    QString causa;
  };
  // For a file that will not open, the codes can stay the same while the system number decides,
  // read according to erroWindows: 32 on Windows is a file in use, 30 elsewhere a read-only file
  // system, 2 a missing file, and 5 gives only the general sentence. Without a number the
  // arguments help: "No such file or directory" leads to the same cause as 2.
  const std::vector<Caso> casos = {
      {"servidor mudo", semResposta, QStringLiteral("O servidor não respondeu em 15 segundos.")},
      {"senha errada ou usuário desconhecido", falha({kLogin}),
       QStringLiteral("Usuário ou senha inválidos.")},
      {"sem senha configurada", semSenha,
       QStringLiteral("Usuário ou senha inválidos. Nenhuma senha foi configurada (ISC_PASSWORD ou o arquivo "
                      "indicado em MAVIK_CREDENCIAIS).")},
      {"porta fechada", falha({kNetworkError, kNetConnectErr}, {"127.0.0.1"}), recusou},
      {"servidor inexistente", falha({kNetworkError, kNetLookupErr}, {"srv"}),
       QStringLiteral("O servidor não foi encontrado na rede (nome ou endereço inválido).")},
      {"rede", falha({kNetworkError}, {"srv"}), QStringLiteral("O servidor não respondeu (falha de rede).")},
      {"conexão perdida", falha({kConnLost}), QStringLiteral("A conexão com o servidor foi interrompida.")},
      {"recusa sem esgotar o tempo", falha({kConnectReject}),
       QStringLiteral("O servidor recusou a conexão (versão do Firebird ou do protocolo incompatível).")},
      {"aberta por outro servidor", falha({kIoError, kAlreadyOpened}, {"lock", "/d/KLOV2025.FDB"}), emUso},
      {"compartilhamento no Windows", falha({kIoError, kIoOpenErr}, {"open", "C:\\K.FDB"}, 32, true), emUso},
      {"somente leitura", falha({kNoPriv}, {"read-write", "database", "/d/KLOV2025.FDB"}), somenteLeitura},
      {"sistema de arquivos somente leitura", falha({kIoError, kIoOpenErr}, {"open", "/d/K.FDB"}, 30),
       somenteLeitura},
      {"não existe", falha({kIoError, kIoOpenErr}, {"open", "/d/K.FDB"}, 2), naoEncontrado},
      {"não existe pelo servidor",
       falha({kIoError, kIoOpenErr}, {"open", "/d/K.FDB", "No such file or directory"}), naoEncontrado},
      {"pasta não existe no Windows", falha({kIoError, kIoOpenErr}, {"open", "C:\\X\\K.FDB"}, 3, true),
       naoEncontrado},
      // Windows' 13 is not Unix's EACCES.
      {"erro 13 do Windows", falha({kIoError, kIoOpenErr}, {"open", "C:\\K.FDB"}, 13, true),
       QStringLiteral("Não foi possível abrir o arquivo.")},
      {"sem permissão", falha({kIoError, kIoOpenErr}, {"open", "/d/K.FDB"}, 13),
       QStringLiteral("Sem permissão para abrir o arquivo.")},
      {"outro erro ao abrir", falha({kIoError, kIoOpenErr}, {"open", "/d/K.FDB"}, 5),
       QStringLiteral("Não foi possível abrir o arquivo.")},
      {"bytes ao acaso", falha({kBadDbFormat}, {"/d/K.FDB"}), danificado},
      {"arquivo curto", falha({kIoError, kRandom}, {"read", "/d/K.FDB", "File size is less than expected"}),
       danificado},
      {"outra versão", falha({kWrongOds}, {"/d/K.FDB"}),
       QStringLiteral("A base de dados é de outra versão do Firebird (estrutura de arquivo incompatível).")},
      {"manutenção", falha({kShutdown}, {"/d/K.FDB"}),
       QStringLiteral("A base de dados está fechada para manutenção (shutdown).")},
      {"outro erro", desconhecida,
       QStringLiteral("Erro do Firebird: arithmetic exception, numeric overflow, or string truncation")},
      {"nada dito", falha({}), QStringLiteral("Erro desconhecido do Firebird.")},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(causaFalhaAnexacao(c.falha).toStdString(), c.causa.toStdString()) << c.nome;
}

TEST(FalhaConexao, MensagemDizABaseACausaEOTextoDoFirebird) {
  // The library's text ends in a line break, which must be gone from the end of mensagem.
  const ErroConexao erro(QStringLiteral("srv/3050:/d/ARQ2025/KLOV2025.FDB"),
                         QStringLiteral("Usuário ou senha inválidos."),
                         QStringLiteral("Your user name and password are not defined.\n"));
  // explicacao holds only the database and the cause, without the heading and the library's text
  // that mensagem puts around them.
  EXPECT_EQ(
      erro.explicacao(),
      QStringLiteral("Base de dados: srv/3050:/d/ARQ2025/KLOV2025.FDB\rCausa: Usuário ou senha inválidos."));
  EXPECT_EQ(erro.mensagem(), QStringLiteral("Não foi possível abrir a base de dados.\rBase de dados: "
                                            "srv/3050:/d/ARQ2025/KLOV2025.FDB\rCausa: Usuário ou senha "
                                            "inválidos.\r\rYour user name and password are not defined."));
  // Without a database text (its folder could not be made) only the cause.
  const ErroConexao semBanco({}, QStringLiteral("Não é possível criar o diretório: X"));
  EXPECT_EQ(semBanco.explicacao(), QStringLiteral("Causa: Não é possível criar o diretório: X"));
  // With no library text the message ends at the cause, without the blank line that otherwise sets
  // that text apart.
  EXPECT_EQ(
      semBanco.mensagem(),
      QStringLiteral("Não foi possível abrir a base de dados.\rCausa: Não é possível criar o diretório: X"));
}
