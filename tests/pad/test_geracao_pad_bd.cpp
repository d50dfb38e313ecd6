/*
 * Runs PAD file generation against a test database and temporary folders, and compares the result
 * code, the files left on disk, the messages and the error log with what a run should leave.
 * Ambiente supplies the database, the module under test and the recorder of messages. A test
 * builds a selection, pairs item names with small fake writers in a table and hands both to
 * GerarArquivos, or calls the checks and GERA_PAD separately to prepare files in between. Writers
 * are plain functions, so they share namespace variables with the tests, set before the run. The
 * last tests cover the validation messages and two data corrections.
 */
#include "app/EscolhaEntidade.h"
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "pad/ArquivoPAD.h"
#include "pad/CamposDespesa.h"
#include "pad/LogErrosXML.h"
#include "pad/TdmPAD.h"
#include "support/BancoTeste.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"
#include "support/SistemaArquivosPequeno.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <array>
#include <vector>

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

// A municipality database, its data modules and empty output folders.
struct Ambiente {
  // Builds the chain in which the configuration comes from the municipality, the data module from
  // the configuration and the PAD module from the data module. The year passed here shows up later
  // in the folder names and the period: 2024 leads to 2024_MES_02 and to a February that ends on
  // the 29th.
  explicit Ambiente(int ano = 2025)
      : municipio(ano), cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()), pad(dm) {
    pad.pastaExecutavel = saida.filePath(QStringLiteral("bin"));
    pad.pastaAtual = saida.filePath(QStringLiteral("atual"));
    // The two log folders are created here, but the PAD and MGS output folders are merely named in
    // the parameters. They have to be absent at the start, because one test asserts that a refused
    // run leaves neither of them behind.
    QDir().mkpath(pad.pastaExecutavel);
    QDir().mkpath(pad.pastaAtual);
    pad.parametros.pathArquivoExecUG = basePAD();
    pad.parametros.pathArquivoMgsUG = saida.filePath(QStringLiteral("MGS"));
  }
  // Adds a script on top of the municipality's base data, through the data module's own
  // connection. Scripts accumulate, so one that adds a rule about existing rows has to come after
  // the one that inserts those rows.
  void fixture(const QString& nome) { executarScript(dm.Conexao(), teste::lerFixture(nome), nome); }
  QString basePAD() const { return saida.filePath(QStringLiteral("PAD")); }
  QVariant valor(const QString& sql) { return dm.Conexao().valor(sql); }

  // Keep this declaration order. C++ initialises members in the order they are declared, whatever
  // the constructor's list says, and destroys them in reverse, so the PAD module goes before the
  // data module it was built from, and the temporary folder and message recorder outlast both.
  InteracaoGravada interacao;
  QTemporaryDir saida;
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg;
  Tdm dm;
  TdmPAD pad;
};

// Fills either the group code or the entity code according to geraPor and leaves the other at its
// default. An empty code is passed through untouched, which is how the validation test reaches the
// refusal for a missing group. The previous-year folder is left for the caller to set.
SelecaoPAD selecao(const QString& geraPor, const QString& codigo, int mes, const QStringList& marcados) {
  SelecaoPAD s;
  s.geraPor = geraPor;
  (geraPor == kPorGrupo ? s.codGrupo : s.codEntidade) = codigo;
  s.mes = mes;
  for (const QString& m : marcados) s.marcados.insert(m);
  return s;
}

// Drops the type of the message and keeps its text, so that a whole dialogue can be compared as
// one list, including its order and the absence of extra messages. Tests that care about the type
// read it from the recorded message itself.
QStringList textos(const QList<teste::MensagemGravada>& mensagens) {
  QStringList t;
  for (const auto& m : mensagens) t << m.texto;
  return t;
}

// Splits a generated file into header, records and finalizer. The finalizer has no line break
// after it, so it is the last element: a file with two records gives four elements, ending in
// FINALIZADOR0000000002. A file that cannot be opened gives an empty list, so check or expect
// existence before indexing into the result or taking its last element.
QStringList linhasDoArquivo(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

// Fake writers: each builds one file of a few records.
InteracaoGravada* portaDoTeste = nullptr;

// The smallest normal file, with one record. Its finalizer therefore ends in 1, which tells it
// apart from the older version with a zero count that the full-disk test puts in its place.
void escreverAAA(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("AAA"));
  a.gravar(QStringLiteral("A1"));
  a.fechar();
}
// Raises the cancel flag between two records. Finding B2 and a finalizer count of 2 afterwards
// shows that the flag takes effect between files and not inside one. portaDoTeste must point to
// the current Ambiente's recorder before the run, because that object dies with its test.
void escreverBBBCancelando(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("BBB"));
  a.gravar(QStringLiteral("B1"));
  portaDoTeste->cancelar = true;  // Cancel pressed while this file is being built
  a.gravar(QStringLiteral("B2"));
  a.fechar();
}
// Throws after one record and before fechar, so the ArquivoPAD is destroyed during unwinding
// without having been closed. The test then expects the earlier file under that name to be intact,
// which means that records must not reach the final file before the close.
void escreverBBBFalhando(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("BBB"));
  a.gravar(QStringLiteral("B1"));
  throw ErroBanco(QStringLiteral("conexão perdida"));
}
// A record whose amount has 14 digits of cents: AMT holds 13.
void escreverBBBComValorGrande(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("BBB"));
  // A valid record goes first, so the refusal of the amount falls on a file already begun.
  // 123456789012.34 is 12345678901234 in cents, one digit more than the field takes.
  a.gravar(QStringLiteral("B1"));
  a.gravar(QStringLiteral("B2") + ValorPAD(Valor::deTexto(QStringLiteral("123456789012.34"))));
  a.fechar();
}
// Closes a file without writing a record. It still comes out complete, with a header and
// FINALIZADOR0000000000, so an empty file is a valid result and proves that the run reached this
// item.
void escreverCCC(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("CCC"));
  a.fechar();
}
// About 30 KB: more than the write buffer, so part of it reaches the disk before the end.
void escreverBBBGrande(ExecucaoPAD& e) {
  ArquivoPAD a(e.ctx, QStringLiteral("BBB"));
  // Each record is 100 characters plus the two of the line break, so 300 of them make 30,600 bytes
  // before header and finalizer. That exceeds both the 16,384 bytes of the buffer and the 28,672
  // bytes free in the largest full-disk case; fewer or shorter records could make that case
  // succeed.
  for (int i = 0; i < 300; ++i) a.gravar(QString(100, QLatin1Char('B')));
  a.fechar();
}
// Registers two entries whose type and ID differ only in letter case, with different sequence and
// error texts. The tests expect just the first one back, so the log treats type and ID, compared
// without regard to case, as the identity of an entry. It then writes CCC, so the run with errors
// still produces a file.
void registrarErros(ExecucaoPAD& e) {
  e.erros.RegistraErro(QStringLiteral("1"), QStringLiteral("CREDOR"), QStringLiteral("Credor 7"),
                       QStringLiteral("CPF inválido"), QStringLiteral("Corrija o CPF"));
  e.erros.RegistraErro(QStringLiteral("2"), QStringLiteral("Credor"), QStringLiteral("CREDOR 7"),
                       QStringLiteral("repetido"), QStringLiteral("repetido"));
  escreverCCC(e);
}
// Writes no file at all. It serves the tests that look at which items are started, or whether the
// checks accept the run, where real output would add nothing.
void nada(ExecucaoPAD&) {}

// The checks before a run, passed: the run's folders exist and GERA_PAD may write.
void validarAntesDaExecucao(Ambiente& a, const SelecaoPAD& s) {
  // Returns void because the ASSERT macros need it, and a failure here ends only this helper;
  // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well. The order matters
  // too: ValidaGerarPADPor comes before TEM_ERRO, and both come before a test places files at
  // paths taken from the context.
  QStringList memo;
  ASSERT_TRUE(a.pad.ValidaGerarPADPor(s));
  ASSERT_FALSE(a.pad.TEM_ERRO(s, memo)) << memo.join(u'|').toStdString();
}

// A file of an earlier run, "ANTIGO", where the run writes `arquivo`.
void gravarArquivoAntigo(const QString& arquivo) {
  // The folder must already exist, so call this after the checks have passed. The text has no line
  // break, so linhasDoArquivo returns it as a single element, and the QFile destructor closes and
  // flushes it on return.
  QFile antigo(arquivo);
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  antigo.write("ANTIGO");
}

using C = CondicaoArquivoPAD;

}  // namespace

// Cancel while the second file is built: it is written whole, the third never starts.
TEST(GeracaoPAD, CancelarCompletaOArquivoAtualENaoIniciaOutro) {
  Ambiente a;
  portaDoTeste = &a.interacao;
  // The order of this table is the order of the run. AAA finishes before the cancel, BBB is the
  // file during which it arrives, and CCC is the one that must not start.
  const std::array<ArquivoDaLista, 3> tabela{{{"AAA", C::Sempre, escreverAAA},
                                              {"BBB", C::Sempre, escreverBBBCancelando},
                                              {"CCC", C::Sempre, escreverCCC}}};
  QStringList iniciados;
  a.pad.aoIniciarArquivo = [&](const QString& item) { iniciados << item; };
  QStringList memo;
  const auto r =
      a.pad.GerarArquivos(selecao(kPorEntidade, QStringLiteral("1"), 3, {"AAA", "BBB", "CCC"}), memo, tabela);
  EXPECT_EQ(r, ResultadoPAD::Cancelado);
  EXPECT_TRUE(encerraModulo(r));
  EXPECT_EQ(iniciados, (QStringList{QStringLiteral("AAA"), QStringLiteral("BBB")}));
  const QStringList bbb = linhasDoArquivo(a.pad.ctx.arquivo(QStringLiteral("BBB")));
  // Four elements are the header, B1, B2 and the finalizer. The assertion is fatal because the
  // indexing below would run past the end of a shorter list.
  ASSERT_EQ(bbb.size(), 4);
  EXPECT_EQ(bbb[1], QStringLiteral("B1"));
  EXPECT_EQ(bbb[2], QStringLiteral("B2"));
  EXPECT_EQ(bbb[3], QStringLiteral("FINALIZADOR0000000002"));
  EXPECT_FALSE(QFile::exists(a.pad.ctx.arquivo(QStringLiteral("CCC"))));
  // The message says which files of the folder this run wrote.
  const QString pasta = QDir::toNativeSeparators(a.basePAD() + QStringLiteral("/2025_MES_03/UG_1"));
  EXPECT_EQ(
      textos(a.interacao.mensagens),
      QStringList{QStringLiteral("Operação Cancelada pelo Usuário!\r\rArquivos gravados nesta geração em ") +
                  pasta + QStringLiteral(":\rAAA.TXT, BBB.TXT")});
  EXPECT_EQ(a.pad.ctx.arquivosGravados, (QStringList{QStringLiteral("AAA.TXT"), QStringLiteral("BBB.TXT")}));
  // The memo carries the logged errors, not the fact of the cancel, so a cancelled run without
  // entries leaves it empty. The wait window is checked by its texts: the first opens it, and an
  // empty last one closes it.
  EXPECT_TRUE(memo.isEmpty());
  EXPECT_EQ(a.interacao.aguardes.first(), QStringLiteral("Aguarde..."));
  EXPECT_EQ(a.interacao.aguardes.last(), QString());
}

// Errors recorded before a Cancel come back with the cancelled run, for the front end to
// show before the module ends.
TEST(GeracaoPAD, CancelarDepoisDeErrosDevolveOsErros) {
  Ambiente a;
  portaDoTeste = &a.interacao;
  // CCC records its errors and completes before BBB brings the cancel. The result is Cancelado and
  // not ComErros: the cancel takes precedence, and the errors travel in the memo.
  const std::array<ArquivoDaLista, 2> tabela{
      {{"CCC", C::Sempre, registrarErros}, {"BBB", C::Sempre, escreverBBBCancelando}}};
  QStringList memo;
  EXPECT_EQ(a.pad.GerarArquivos(selecao(kPorEntidade, QStringLiteral("1"), 3, {"CCC", "BBB"}), memo, tabela),
            ResultadoPAD::Cancelado);
  // An entry takes five memo lines: type, ID, error, solution and a line with a single space that
  // separates it from the next. The second entry registered by the writer is absent because it
  // repeats the first one's type and ID.
  EXPECT_EQ(memo, (QStringList{QStringLiteral("TIPO: CREDOR"), QStringLiteral("ID: Credor 7"),
                               QStringLiteral("ERRO: CPF inválido"), QStringLiteral("SOLUCAO: Corrija o CPF"),
                               QStringLiteral(" ")}));
  ASSERT_EQ(a.interacao.mensagens.size(), 1);
  EXPECT_TRUE(a.interacao.mensagens[0].texto.endsWith(QStringLiteral(":\rCCC.TXT, BBB.TXT")));
  portaDoTeste = nullptr;
}

TEST(GeracaoPAD, CancelarAntesDoPrimeiroArquivo) {
  Ambiente a;
  // The flag is already up when the run begins, so the outcome is CanceladoAntes, with its own
  // shorter message of error type and no list of files, since nothing was written.
  a.interacao.cancelar = true;
  const std::array<ArquivoDaLista, 1> tabela{{{"AAA", C::Sempre, escreverAAA}}};
  QStringList memo;
  EXPECT_EQ(a.pad.GerarArquivos(selecao(kPorEntidade, QStringLiteral("1"), 3, {"AAA"}), memo, tabela),
            ResultadoPAD::CanceladoAntes);
  EXPECT_EQ(textos(a.interacao.mensagens), QStringList{QStringLiteral("Operação Cancelada!")});
  EXPECT_EQ(a.interacao.mensagens[0].tipo, TipoMensagem::Erro);
  EXPECT_FALSE(QFile::exists(a.pad.ctx.arquivo(QStringLiteral("AAA"))));
}

// A writer that fails: the file closed before is in place, the failing file keeps its
// previous version, the next file is not started and the error reaches the caller.
TEST(GeracaoPAD, EscritorQueFalhaPropagaEPreservaArquivos) {
  Ambiente a;
  const std::array<ArquivoDaLista, 3> tabela{{{"AAA", C::Sempre, escreverAAA},
                                              {"BBB", C::Sempre, escreverBBBFalhando},
                                              {"CCC", C::Sempre, escreverCCC}}};
  const SelecaoPAD s = selecao(kPorEntidade, QStringLiteral("1"), 3, {"AAA", "BBB", "CCC"});
  ASSERT_NO_FATAL_FAILURE(validarAntesDaExecucao(a, s));
  ASSERT_NO_FATAL_FAILURE(gravarArquivoAntigo(a.pad.ctx.arquivo(QStringLiteral("BBB"))));
  // The run is called directly because its checks were made above, with the old file put in place
  // between the two steps. ErroBanco must come out unchanged, since it concerns the whole run and
  // not one file, unlike an amount that does not fit.
  EXPECT_THROW(a.pad.GERA_PAD(s, tabela), ErroBanco);
  EXPECT_EQ(linhasDoArquivo(a.pad.ctx.arquivo(QStringLiteral("AAA"))).size(), 3);
  // The failed writer had already recorded B1, yet the old text is whole. This is the guarantee
  // that a half-built file does not replace a finished one.
  EXPECT_EQ(linhasDoArquivo(a.pad.ctx.arquivo(QStringLiteral("BBB"))), QStringList{QStringLiteral("ANTIGO")});
  EXPECT_FALSE(QFile::exists(a.pad.ctx.arquivo(QStringLiteral("CCC"))));
  EXPECT_EQ(a.interacao.aguardes.last(), QString());  // the wait window is closed
  EXPECT_TRUE(a.interacao.mensagens.isEmpty());
}

// An amount too wide for its field: that file is not written (nor does an earlier run's
// stay under its name), the run logs it and goes on with the next file, and ends with
// errors. The figure is never cut to another.
TEST(GeracaoPAD, ValorQueNaoCabeDeixaOArquivoDeFora) {
  Ambiente a;
  const std::array<ArquivoDaLista, 3> tabela{{{"AAA", C::Sempre, escreverAAA},
                                              {"BBB", C::Sempre, escreverBBBComValorGrande},
                                              {"CCC", C::Sempre, escreverCCC}}};
  const SelecaoPAD s = selecao(kPorEntidade, QStringLiteral("1"), 3, {"AAA", "BBB", "CCC"});
  ASSERT_NO_FATAL_FAILURE(validarAntesDaExecucao(a, s));
  const QString bbb = a.pad.ctx.arquivo(QStringLiteral("BBB"));
  ASSERT_NO_FATAL_FAILURE(gravarArquivoAntigo(bbb));
  // An amount that does not fit is an error of one file, so nothing is thrown to the caller: the
  // run continues and reports ComErros. Compare the failing writer above, where the exception ends
  // the run.
  EXPECT_EQ(a.pad.GERA_PAD(s, tabela), ResultadoPAD::ComErros);
  EXPECT_EQ(linhasDoArquivo(a.pad.ctx.arquivo(QStringLiteral("AAA"))).last(),
            QStringLiteral("FINALIZADOR0000000001"));
  // Here the earlier file has to disappear, whereas after a database failure it stays. This run
  // goes on to a normal end, and an old BBB.TXT beside the new files would pass for one of them.
  EXPECT_FALSE(QFile::exists(bbb));
  EXPECT_EQ(linhasDoArquivo(a.pad.ctx.arquivo(QStringLiteral("CCC"))).last(),
            QStringLiteral("FINALIZADOR0000000000"));
  ASSERT_EQ(a.pad.erros.entradas().size(), 1);
  const ErroPAD& e = a.pad.erros.entradas().first();
  EXPECT_EQ(e.TIPO, QStringLiteral("BBB"));
  EXPECT_EQ(e.ID, QStringLiteral("Arquivo: BBB.TXT"));
  // The message shows the amount with a decimal comma and names the width of the field, so the
  // user can find the figure. The log entry takes the file as its type and ID, because the failure
  // belongs to the file and not to a record of a table.
  EXPECT_EQ(
      e.ERRO,
      QStringLiteral(
          "Valor 123456789012,34 maior que o campo de 13 posições do arquivo. O arquivo não foi gravado."));
  EXPECT_EQ(a.pad.ctx.arquivosGravados, (QStringList{QStringLiteral("AAA.TXT"), QStringLiteral("CCC.TXT")}));
}

// A file that cannot be written ends the run with the reason, never with the success message:
// the file closed before is in place, the refused one keeps its previous version.
TEST(GeracaoPAD, ArquivoRecusadoNaoRelataSucesso) {
  Ambiente a;
  const std::array<ArquivoDaLista, 3> tabela{{{"AAA", C::Sempre, escreverAAA},
                                              {"BBB", C::Sempre, escreverBBBGrande},
                                              {"CCC", C::Sempre, escreverCCC}}};
  const SelecaoPAD s = selecao(kPorEntidade, QStringLiteral("1"), 3, {"AAA", "BBB", "CCC"});
  ASSERT_NO_FATAL_FAILURE(validarAntesDaExecucao(a, s));
  QStringList memo;
  const QString bbb = a.pad.ctx.arquivo(QStringLiteral("BBB"));
  // A directory at the file's own path makes the replacement fail whatever rights the user running
  // the tests has, which file permissions would not guarantee for an administrator.
  ASSERT_TRUE(QDir().mkpath(bbb));  // a folder where the file goes
  try {
    a.pad.GerarArquivos(s, memo, tabela);
    FAIL() << "esperava ErroArquivo";
  } catch (const ErroArquivo& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível gravar o arquivo ") +
                                QDir::toNativeSeparators(bbb) + QStringLiteral(": o destino é uma pasta"));
  }
  EXPECT_EQ(linhasDoArquivo(a.pad.ctx.arquivo(QStringLiteral("AAA"))).last(),
            QStringLiteral("FINALIZADOR0000000001"));
  EXPECT_TRUE(QFileInfo(bbb).isDir());
  EXPECT_FALSE(QFile::exists(a.pad.ctx.arquivo(QStringLiteral("CCC"))));
  EXPECT_TRUE(a.interacao.mensagens.isEmpty());
  EXPECT_EQ(a.interacao.aguardes.last(), QString());
}

// The same on a full disk: with nothing free the first file fails; with two pages free
// the small first file is written and the large second one (about 30 KB) fails midway,
// with seven pages free at its last flush (the first 16 KiB of the buffer went out).
TEST(GeracaoPAD, DiscoCheioNaoRelataSucesso) {
  Ambiente a;
  const std::array<ArquivoDaLista, 3> tabela{{{"AAA", C::Sempre, escreverAAA},
                                              {"BBB", C::Sempre, escreverBBBGrande},
                                              {"CCC", C::Sempre, escreverCCC}}};
  const SelecaoPAD s = selecao(kPorEntidade, QStringLiteral("1"), 3, {"AAA", "BBB", "CCC"});
  // The old content ends in a count of zero, while a new AAA ends in a count of one. The last line
  // alone therefore tells which version is on the disk.
  const QByteArray antigo = "ANTIGO\r\nFINALIZADOR0000000000";
  const struct {
    qint64 livres;
    const char* recusado;
    bool aaaNovo;
  } casos[] = {{0, "AAA", false}, {8192, "BBB", true}, {28672, "BBB", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.livres);
    // A new disk for each case, so no case inherits files or used space from the one before. It
    // has to exist before the checks run, because they create the output folders under this path.
    // Where the system cannot provide it, the test is skipped and not failed.
    teste::SistemaArquivosPequeno disco(128, a.basePAD());
    if (!disco.disponivel()) GTEST_SKIP() << disco.motivo().toStdString();
    QStringList memo;
    ASSERT_TRUE(a.pad.ValidaGerarPADPor(s));
    ASSERT_FALSE(a.pad.TEM_ERRO(s, memo));  // the run's folders, inside the small disk
    for (const char* nome : {"AAA", "BBB"}) {
      QFile f(a.pad.ctx.arquivo(QString::fromLatin1(nome)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(antigo), antigo.size());
    }
    // Filling comes after the folders and the old files are in place; earlier, there would be no
    // room to create them. From here on, the run has just the stated number of bytes to work with.
    ASSERT_TRUE(disco.encher(c.livres));
    a.interacao.mensagens.clear();
    const QString recusado = a.pad.ctx.arquivo(QString::fromLatin1(c.recusado));
    try {
      a.pad.GerarArquivos(s, memo, tabela);
      FAIL() << "esperava ErroArquivo";
    } catch (const ErroArquivo& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível gravar o arquivo ") +
                                  QDir::toNativeSeparators(recusado) +
                                  QStringLiteral(": sem espaço em disco"));
    }
    QFile lido(recusado);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll().toStdString(), antigo.toStdString());
    const QStringList aaa = linhasDoArquivo(a.pad.ctx.arquivo(QStringLiteral("AAA")));
    EXPECT_EQ(aaa.last(),
              c.aaaNovo ? QStringLiteral("FINALIZADOR0000000001") : QStringLiteral("FINALIZADOR0000000000"));
    // Hidden files are listed too, so a temporary file left by the failed write would show up
    // here. The list also proves that CCC was not started.
    EXPECT_EQ(QDir(a.pad.ctx.CaminhoTXT).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("AAA.TXT"), QStringLiteral("BBB.TXT")}));
    EXPECT_TRUE(a.interacao.mensagens.isEmpty());
  }
}

// The log: written empty at the start, the run's entries at its end, shown in the
// four-line form; the second run empties it again.
TEST(GeracaoPAD, LogDeErrosEArquivosXML) {
  Ambiente a;
  const std::array<ArquivoDaLista, 1> comErros{{{"CCC", C::Sempre, registrarErros}}};
  QStringList memo;
  const SelecaoPAD s = selecao(kPorEntidade, QStringLiteral("1"), 5, {"CCC"});
  // Errors from a writer give ComErros, and for that result encerraModulo answers false, so the
  // module stays open and the user can look at the errors. Success and cancel both end it.
  EXPECT_EQ(a.pad.GerarArquivos(s, memo, comErros), ResultadoPAD::ComErros);
  EXPECT_FALSE(encerraModulo(ResultadoPAD::ComErros));
  EXPECT_EQ(memo, (QStringList{QStringLiteral("TIPO: CREDOR"), QStringLiteral("ID: Credor 7"),
                               QStringLiteral("ERRO: CPF inválido"), QStringLiteral("SOLUCAO: Corrija o CPF"),
                               QStringLiteral(" ")}));
  const QString pasta = QDir::toNativeSeparators(a.basePAD() + QStringLiteral("/2025_MES_05/UG_1"));
  EXPECT_EQ(textos(a.interacao.mensagens),
            QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"
                                       "\r\rArquivos gravados em: ") +
                        pasta});

  // The logs are read as UTF-8, unlike the generated text files, which linhasDoArquivo reads as
  // Latin-1. A log that cannot be opened gives an empty string, which fails the comparisons below.
  auto ler = [](const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  const QString cabecalho = QStringLiteral(
      "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"SEQ\" fieldtype=\"string\" WIDTH=\"10\"/><FIELD attrname=\"STATUS\" "
      "fieldtype=\"string\" "
      "WIDTH=\"1\"/><FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"60\"/><FIELD attrname=\"ID\" "
      "fieldtype=\"string\" WIDTH=\"60\"/><FIELD attrname=\"ERRO\" fieldtype=\"string\" "
      "WIDTH=\"256\"/><FIELD "
      "attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/></FIELDS></METADATA>");
  const QString vazio = cabecalho + QStringLiteral("<ROWDATA></ROWDATA></DATAPACKET>");
  // There are two logs, and their names differ by one letter. The one in the executable's folder
  // is written at the start and stays empty even after a run with errors; the one in the current
  // folder receives the entries at the end. Swapping the two names would break both comparisons.
  EXPECT_EQ(ler(a.pad.pastaExecutavel + QStringLiteral("/LOG_ERROS_MAVRIK.XML")), vazio);
  EXPECT_EQ(
      ler(a.pad.pastaAtual + QStringLiteral("/LOG_ERROS_MAVIK.XML")),
      cabecalho + QStringLiteral("<ROWDATA><ROW SEQ=\"1\" STATUS=\"E\" TIPO=\"CREDOR\" ID=\"Credor 7\" "
                                 "ERRO=\"CPF inválido\" SOLUCAO=\"Corrija o CPF\"/></ROWDATA></DATAPACKET>"));

  const std::array<ArquivoDaLista, 1> semErros{{{"CCC", C::Sempre, escreverCCC}}};
  a.interacao.mensagens.clear();
  // The memo still holds the first run's entries when it is passed in again, so finding it empty
  // afterwards shows that the run clears it. The log in the current folder must likewise return to
  // its empty form.
  EXPECT_EQ(a.pad.GerarArquivos(s, memo, semErros), ResultadoPAD::Sucesso);
  EXPECT_TRUE(memo.isEmpty());
  EXPECT_EQ(textos(a.interacao.mensagens),
            QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!\r\rArquivos gravados em: ") + pasta});
  EXPECT_EQ(a.interacao.mensagens[0].tipo, TipoMensagem::Informacao);
  EXPECT_EQ(ler(a.pad.pastaAtual + QStringLiteral("/LOG_ERROS_MAVIK.XML")), vazio);
}

// The pre-generation checks' entries alone end the run with success (the module ends);
// they stay in the log, in the memo and in LOG_ERROS_MAVIK.XML. With a writer's entry too
// the run has errors and both are listed.
TEST(GeracaoPAD, EntradasDasVerificacoesSozinhasNaoSaoErroDaExecucao) {
  Ambiente a;
  // This hook runs with the checks before the files are written. Its entries reach the same log as
  // those of the writers, but they must not turn comErros on; if they did, a run with good files
  // would be reported as failed.
  a.pad.ValidaInformacoes = [](ExecucaoPAD& e) {
    e.erros.RegistraErro(QStringLiteral("REC_01"), QStringLiteral("RECEITA"), QStringLiteral("Receita 1.1"),
                         QStringLiteral("Sem unidade"), QStringLiteral("Informe a unidade"));
  };
  const QStringList daVerificacao{QStringLiteral("TIPO: RECEITA"), QStringLiteral("ID: Receita 1.1"),
                                  QStringLiteral("ERRO: Sem unidade"),
                                  QStringLiteral("SOLUCAO: Informe a unidade"), QStringLiteral(" ")};
  const QString pasta = QDir::toNativeSeparators(a.basePAD() + QStringLiteral("/2025_MES_05/UG_1"));
  const SelecaoPAD s = selecao(kPorEntidade, QStringLiteral("1"), 5, {"CCC"});
  QStringList memo;

  const std::array<ArquivoDaLista, 1> semErros{{{"CCC", C::Sempre, escreverCCC}}};
  const ResultadoPAD r = a.pad.GerarArquivos(s, memo, semErros);
  EXPECT_EQ(r, ResultadoPAD::Sucesso);
  EXPECT_TRUE(encerraModulo(r));
  EXPECT_FALSE(a.pad.erros.comErros());
  EXPECT_EQ(memo, daVerificacao);
  EXPECT_EQ(textos(a.interacao.mensagens),
            QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!\r\rArquivos gravados em: ") + pasta});
  QFile xml(a.pad.pastaAtual + QStringLiteral("/LOG_ERROS_MAVIK.XML"));
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  EXPECT_TRUE(
      QString::fromUtf8(xml.readAll())
          .contains(QStringLiteral("<ROW SEQ=\"REC_01\" STATUS=\"E\" TIPO=\"RECEITA\" ID=\"Receita 1.1\"")));

  a.interacao.mensagens.clear();
  const std::array<ArquivoDaLista, 1> comErros{{{"CCC", C::Sempre, registrarErros}}};
  // The hook is still installed, so this run logs the check's entry first and the writer's after
  // it. The writer's entry alone changes the result to ComErros, and the memo keeps the order in
  // which the entries were made.
  EXPECT_EQ(a.pad.GerarArquivos(s, memo, comErros), ResultadoPAD::ComErros);
  const QStringList doEscritor{QStringLiteral("TIPO: CREDOR"), QStringLiteral("ID: Credor 7"),
                               QStringLiteral("ERRO: CPF inválido"), QStringLiteral("SOLUCAO: Corrija o CPF"),
                               QStringLiteral(" ")};
  EXPECT_EQ(memo, daVerificacao + doEscritor);
  EXPECT_EQ(textos(a.interacao.mensagens),
            QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"
                                       "\r\rArquivos gravados em: ") +
                        pasta});
}

// The contract-number expression of each run: an entity's own row applies to its runs
// only; the next run of another entity in the same session uses the general row's again.
QStringList contratosVistos;
// Notes the contract expression in force during the run and writes no file. The list grows by one
// element per run, so it is cleared before the loop and compared as a whole after it.
void anotarContrato(ExecucaoPAD& e) { contratosVistos << e.parametros.contratoPad; }

TEST(GeracaoPAD, ContratoDaEntidadeValeSoParaSuaExecucao) {
  Ambiente a;
  a.fixture(QStringLiteral("pad_run_condicoes.sql"));
  ConexaoFB& c = a.dm.Conexao();
  c.executar(QStringLiteral("DELETE FROM MAVIK_PARAM"));
  // The general row, of type C, chooses the expression 'C' and also supplies the output folders,
  // which the rows for the entity and the group leave out. The specific rows must therefore
  // override the contract setting without wiping the folders.
  c.executar(
      QStringLiteral("INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, CONTRATO_PAD, PATH_ARQUIVO_EXEC_UG, "
                     "PATH_ARQUIVO_MGS_UG) VALUES (NULL, 'C', 'C', ?, ?)"),
      {a.basePAD(), a.saida.filePath(QStringLiteral("MGS"))});
  c.executar(QStringLiteral(
      "INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, EMPRESA, CONTRATO_PAD) VALUES (NULL, 'E', 1, 'N')"));
  c.executar(QStringLiteral(
      "INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, EMPRESA, CONTRATO_PAD) VALUES (NULL, 'G', 2, 'N')"));
  // The parameters are deliberately not read again between runs. Reloading them inside the loop
  // would hide an entity's setting that stayed behind after its own run.
  a.pad.lerParametrosGerais();  // once, as the screen does when it opens

  const std::array<ArquivoDaLista, 1> tabela{{{"CCC", C::Sempre, anotarContrato}}};
  const QString numero = QStringLiteral("CTR.CONTRATONUM");
  const QString codigo = QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)");
  contratosVistos.clear();
  // Entity 1 has a row with 'N' and gets CTR.CONTRATONUM; entity 2 has none and falls back to the
  // general SUBSTRING expression. Group 2 has its own row, but group 1 does not, and entity 1's
  // row must not serve it although the code is the same. The final return to entity 1 shows that
  // its setting is applied anew.
  for (const auto& [geraPor, codigoEscolha] : std::vector<std::pair<QString, QString>>{{kPorEntidade, "1"},
                                                                                       {kPorEntidade, "2"},
                                                                                       {kPorGrupo, "2"},
                                                                                       {kPorGrupo, "1"},
                                                                                       {kPorEntidade, "1"}}) {
    QStringList memo;
    EXPECT_EQ(a.pad.GerarArquivos(selecao(geraPor, codigoEscolha, 5, {"CCC"}), memo, tabela),
              ResultadoPAD::Sucesso)
        << memo.join(u'\n').toStdString();
  }
  EXPECT_EQ(contratosVistos, (QStringList{numero, codigo, numero, codigo, numero}));
}

// Folders that refuse the logs (an installed program's): both go to the user's data
// folder, the run ends as it would, and a message says where they are.
TEST(GeracaoPAD, LogsNaPastaDoUsuarioQuandoAPastaRecusa) {
  Ambiente a;
  const QString arquivoComum = a.saida.filePath(QStringLiteral("nao_e_pasta"));
  QFile f(arquivoComum);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // The parent is an ordinary file, so no directory can be created beneath it, whatever the user's
  // rights. Both log folders are refused in this way, while the output folders stay usable.
  a.pad.pastaExecutavel = arquivoComum + QStringLiteral("/bin");  // cannot be created
  a.pad.pastaAtual = arquivoComum + QStringLiteral("/atual");
  a.pad.pastaDadosUsuario = a.saida.filePath(QStringLiteral("dados/MAVIK"));
  a.pad.ValidaInformacoes = [](ExecucaoPAD& e) {
    e.erros.RegistraErro(QStringLiteral("REC_01"), QStringLiteral("RECEITA"), QStringLiteral("R1"),
                         QStringLiteral("Sem unidade"), QStringLiteral("Informe"));
  };
  const std::array<ArquivoDaLista, 1> tabela{{{"CCC", C::Sempre, escreverCCC}}};
  QStringList memo;
  EXPECT_EQ(a.pad.GerarArquivos(selecao(kPorEntidade, QStringLiteral("1"), 5, {"CCC"}), memo, tabela),
            ResultadoPAD::Sucesso);

  const QString inicio = a.pad.pastaDadosUsuario + QStringLiteral("/LOG_ERROS_MAVRIK.XML");
  const QString ultima = a.pad.pastaDadosUsuario + QStringLiteral("/LOG_ERROS_MAVIK.XML");
  EXPECT_EQ(a.pad.logsRedirecionados(), (QStringList{inicio, ultima}));
  QFile xml(ultima);
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(xml.readAll()).contains(QStringLiteral("ID=\"R1\"")));
  EXPECT_TRUE(QFile::exists(inicio));
  // The outcome comes first and the notice about the logs second, as a separate message of
  // information type. Being unable to write in the usual folder does not change the result, and
  // the paths are listed in the order start log, end log.
  ASSERT_EQ(a.interacao.mensagens.size(), 2);
  EXPECT_TRUE(a.interacao.mensagens[0].texto.startsWith(QStringLiteral("Arquivos Gerados Com Sucesso!")));
  EXPECT_EQ(a.interacao.mensagens[1].texto,
            QStringLiteral("A pasta do log de erros não permite gravação; o log foi gravado em:\r") +
                QDir::toNativeSeparators(inicio) + QStringLiteral("\r") + QDir::toNativeSeparators(ultima));
  EXPECT_EQ(a.interacao.mensagens[1].tipo, TipoMensagem::Informacao);
}

// Which items are written for the entity type and the month, in the fixed order.
TEST(GeracaoPAD, CondicoesTipo2EDezembro) {
  Ambiente a;
  a.fixture(QStringLiteral("pad_run_condicoes.sql"));
  QTemporaryDir anterior;
  // Copies the real table and replaces just the writers, so the item order and the conditions
  // under test are the ones used in production. A new item added there enters the expected list by
  // itself, unless its condition leaves it out in one of these cases.
  std::vector<ArquivoDaLista> tabela(arquivosPAD().begin(), arquivosPAD().end());
  QStringList todos;
  for (ArquivoDaLista& item : tabela) {
    item.escritor = nada;
    todos << QString::fromLatin1(item.item);
  }
  // The items not written for an entity of type 2. BVER_ENC is kept apart because it depends on
  // the month: entity 2 in June loses these five and BVER_ENC, but in December just these five.
  const QStringList semTipo2 = {"BAL_REC", "RECEITA", "CTA_OPER", "BREC_ANT", "REC_ANT"};
  auto menos = [&todos](const QStringList& fora) {
    QStringList r;
    for (const QString& t : todos)
      if (!fora.contains(t)) r << t;
    return r;
  };
  struct Caso {
    QString geraPor;
    QString codigo;
    int mes;
    int tipoEsperado;
    QStringList esperados;
  };
  const std::vector<Caso> casos = {
      {kPorEntidade, "1", 12, 1, todos},
      {kPorEntidade, "1", 11, 1, menos({"BVER_ENC"})},
      {kPorEntidade, "2", 6, 2, menos(semTipo2 + QStringList{"BVER_ENC"})},
      {kPorEntidade, "2", 12, 2, menos(semTipo2)},
      {kPorGrupo, "1", 12, 1, todos},
      {kPorGrupo, "2", 12, 0, todos},  // no member of type 1: type 0, every file
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE((c.geraPor + QLatin1Char(' ') + c.codigo + QStringLiteral(" mês ") + QString::number(c.mes))
                     .toStdString());
    QStringList chamados;
    // The callback is set again on each pass because it captures a list that lives for a single
    // pass. It reports the items actually started, so an item that is ticked but excluded by its
    // condition does not appear.
    a.pad.aoIniciarArquivo = [&](const QString& item) { chamados << item; };
    SelecaoPAD s = selecao(c.geraPor, c.codigo, c.mes, todos);
    // Every item is ticked, including those that use last year's files, so an existing folder has
    // to be given or the checks would refuse the run before the conditions were applied.
    s.pastaAnterior = anterior.path();
    QStringList memo;
    EXPECT_EQ(a.pad.GerarArquivos(s, memo, tabela), ResultadoPAD::Sucesso) << memo.join(u'\n').toStdString();
    EXPECT_EQ(a.pad.ctx.TIPO_ENTIDADE, c.tipoEsperado);
    EXPECT_EQ(chamados, c.esperados);
  }
}

// The run tells the writers where last year's figures come from: from the tables only in
// the new mode once some were imported for the choice.
bool impArqAntTabelaVisto = false;
// Copies the flag out of the run's context, which is what a real writer would consult to choose
// between the tables and the previous-year folder.
void verImpArqAntTabela(ExecucaoPAD& e) { impArqAntTabelaVisto = e.ctx.ImpArqAntTabela; }

TEST(GeracaoPAD, OrigemDoAnoAnteriorChegaAosEscritores) {
  Ambiente a;
  a.fixture(QStringLiteral("pad_run_condicoes.sql"));
  QTemporaryDir anterior;
  const ArquivoDaLista tabela[] = {{"BVMOVANT", CondicaoArquivoPAD::Sempre, verImpArqAntTabela}};
  struct Caso {
    const char* forma;
    bool importado;
    bool esperado;
  };
  // New mode without rows reads the folder, old mode reads the folder even with rows, and new mode
  // with rows reads the tables. Both conditions are needed, so a change that tests only one of
  // them fails one of these cases.
  for (const Caso& c : {Caso{"N", false, false}, Caso{"A", true, false}, Caso{"N", true, true}}) {
    SCOPED_TRACE(std::string(c.forma) + (c.importado ? " importado" : ""));
    a.dm.Conexao().executar(QStringLiteral("DELETE FROM MAVIK_BVMOVANT"));
    if (c.importado)
      a.dm.Conexao().executar(QStringLiteral(
          "INSERT INTO MAVIK_BVMOVANT (CODRECEITA, CODORGAO, TIPO, CODENTGRP) VALUES ('1', '0101', 'E', 1)"));
    a.pad.parametros.formaImportaArqAux = QString::fromLatin1(c.forma);
    // Starts from the opposite of the expected value. If the writer were not called, the variable
    // would keep that value and the comparison would fail instead of passing by chance.
    impArqAntTabelaVisto = !c.esperado;
    SelecaoPAD s = selecao(kPorEntidade, QStringLiteral("1"), 12, {"BVMOVANT"});
    s.pastaAnterior = anterior.path();
    QStringList memo;
    EXPECT_EQ(a.pad.GerarArquivos(s, memo, tabela), ResultadoPAD::Sucesso) << memo.join(u'\n').toStdString();
    EXPECT_EQ(impArqAntTabelaVisto, c.esperado);
  }
}

// "Exportar Arquivo": the checks of a run, then BVMOVANT_<year>.TXT in the month's folder
// and its message; nothing while the figures are not taken from the tables; refused
// without a month.
TEST(GeracaoPAD, ExportarBVMOVANT) {
  Ambiente a;
  a.fixture(QStringLiteral("pad_run_condicoes.sql"));
  const QString arquivo = a.basePAD() + QStringLiteral("/2025_MES_12/UG_1/BVMOVANT_2025.TXT");
  QStringList memo;
  SelecaoPAD s = selecao(kPorEntidade, QStringLiteral("1"), 12, {"BVMOVANT"});

  // With the flag off, the export answers true although it writes nothing: there was no refusal,
  // just nothing to do. Callers must not take true as proof that the file exists.
  a.pad.ImpArqAntTabela = false;
  EXPECT_TRUE(a.pad.ExportarBVMOVANT(s, memo)) << memo.join(u'\n').toStdString();
  EXPECT_FALSE(QFile::exists(arquivo));

  a.pad.ImpArqAntTabela = true;
  EXPECT_TRUE(a.pad.ExportarBVMOVANT(s, memo)) << memo.join(u'\n').toStdString();
  const QStringList linhas = linhasDoArquivo(arquivo);
  // Header and finalizer alone, since no movement was imported for this entity. The export still
  // produces the file and announces it, with a count of zero.
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[1], QStringLiteral("FINALIZADOR0000000000"));
  EXPECT_TRUE(textos(a.interacao.mensagens)
                  .contains(QStringLiteral("Arquivo : ") + a.basePAD() +
                            QStringLiteral("/2025_MES_12/UG_1/BVMOVANT_2025.TXT, gerado com sucesso!")))
      << textos(a.interacao.mensagens).join(u'\n').toStdString();

  // Removes the file from the accepted export, so its absence at the end proves that the refused
  // call without a month did not write it again.
  QFile::remove(arquivo);
  s.mes = 0;
  EXPECT_FALSE(a.pad.ExportarBVMOVANT(s, memo));
  EXPECT_TRUE(memo.contains(QStringLiteral("Informe o Mês de Referência"))) << memo.join(u'\n').toStdString();
  EXPECT_FALSE(QFile::exists(arquivo));
}

// February 2024 (leap year): the period and the folder; a failed validation repeated
// builds the same folder, no pile of subfolders.
TEST(GeracaoPAD, FevereiroDe2024EPastaRepetida) {
  Ambiente a(2024);
  SelecaoPAD s = selecao(kPorEntidade, QStringLiteral("1"), 2, {"BREC_ANT"});
  s.pastaAnterior = a.saida.filePath(QStringLiteral("nao_existe"));
  QStringList memo;
  // Repeats the refused validation on the same object. The folder path is derived afresh from the
  // base each time; if the year and entity parts were appended to the previous result, the second
  // pass would show them twice.
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(a.pad.ValidaGerarPADPor(s));
    EXPECT_TRUE(a.pad.TEM_ERRO(s, memo));
    EXPECT_EQ(a.pad.ctx.sDtIni, QStringLiteral("01.02.2024"));
    EXPECT_EQ(a.pad.ctx.sDtFim, QStringLiteral("29.02.2024"));
    EXPECT_EQ(a.pad.ctx.DtFim, QDate(2024, 2, 29));
    EXPECT_EQ(a.pad.ctx.Mes_Inicio, 2);
    EXPECT_EQ(a.pad.ctx.Mes_Fim, 2);
    EXPECT_EQ(a.pad.ctx.ANO, QStringLiteral("2024"));
    EXPECT_EQ(a.pad.ctx.CaminhoTXT, a.basePAD() + QStringLiteral("/2024_MES_02/UG_1"));
    EXPECT_EQ(a.pad.ctx.CaminhoMGS,
              a.saida.filePath(QStringLiteral("MGS")) + QStringLiteral("/2024_MES_02/UG_1"));
  }
  // A refusal caused by the previous-year folder also raises this flag, beside the memo text. The
  // item ticked here needs that folder, and the path given does not exist.
  EXPECT_TRUE(a.pad.focarPastaAnterior);
  // A refused run leaves no empty output folder behind.
  EXPECT_FALSE(QDir(a.basePAD()).exists());
  EXPECT_FALSE(QDir(a.saida.filePath(QStringLiteral("MGS"))).exists());

  // Accepted twice: the same folders, created once, nothing piled up.
  s.marcados = {QStringLiteral("EMPENHO")};
  // The previous-year folder is still the missing one, but EMPENHO does not use it, so the same
  // selection is now accepted. The check depends on the ticked items and not on the path alone.
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(a.pad.ValidaGerarPADPor(s));
    EXPECT_FALSE(a.pad.TEM_ERRO(s, memo)) << memo.join(u'|').toStdString();
  }
  for (const QString& base : {a.basePAD(), a.saida.filePath(QStringLiteral("MGS"))}) {
    EXPECT_EQ(QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"2024_MES_02"});
    EXPECT_EQ(QDir(base + QStringLiteral("/2024_MES_02")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"UG_1"});
  }
}

// Every check of TEM_ERRO, with its memo lines in order.
TEST(ValidacaoPAD, MensagensEmOrdem) {
  Ambiente a;
  a.fixture(QStringLiteral("pad_run_validacao.sql"));
  const QString semPasta = a.saida.filePath(QStringLiteral("anterior"));
  const QString dup10 = QStringLiteral("ERRO: Empenho/Liquidação: 10/1 com mais de uma nota informada.");
  const QString dup20 = QStringLiteral("ERRO: Empenho/Liquidação: 20/1 com mais de uma nota informada.");
  const QString seq = QStringLiteral(
      "O registro TCE_4111, esta marcado para geração, porém existem lançamentos sem Sequêncial Contábil "
      "gerado, "
      "acesse Menu Principal -> Configuração -> Sequência Contábil!");
  // Entity 1's entry of kind 5 on 20/01 has no sequence; its 21/01 one has.
  const QString semSeqJaneiro = QStringLiteral("Meses sem Sequência Contábil: 01/2025.");
  struct Caso {
    const char* nome;
    QString geraPor;
    QString codigo;
    int mes;
    QStringList marcados;
    bool caminhos;
    QString pastaAnterior;
    QStringList memo;
    QStringList dialogos;
  };
  // Memo and dialogs are listed separately because they differ. Some texts change in punctuation
  // or line breaks, and repeated notes go to the memo followed by an empty line, without a dialog.
  // Even so, they alone are enough to refuse the run. An empty memo means that the selection is
  // accepted.
  const std::vector<Caso> casos = {
      {"nada marcado e sem mês",
       kPorEntidade,
       "3",
       0,
       {},
       true,
       {},
       {"Marque pelo menos um Arquivo para Gerar", "Informe o Mês de Referência"},
       {"Marque pelo menos um Arquivo para Gerar !", "Informe o Mês de Referência !"}},
      {"pastas não configuradas e notas repetidas",
       kPorEntidade,
       "1",
       1,
       {"EMPENHO"},
       false,
       {},
       {"Caminho padrão para geração dos arquivos, não foi definido, Acesse Menu "
        "Principal\\Configuração\\Parâmetros.",
        "Caminho padrão para geração dos arquivos MGS, não foi definido, Acesse Menu "
        "Principal\\Configuração\\Parâmetros.",
        dup10, ""},
       {"Caminho padrão para geração dos arquivos, não foi definido. \rAcesse Menu "
        "Principal\\Configuração\\Parâmetros",
        "Caminho padrão para geração dos arquivos MGS, não foi definido. \rAcesse Menu "
        "Principal\\Configuração\\Parâmetros"}},
      {"pasta do ano anterior ausente",
       kPorEntidade,
       "3",
       2,
       {"BREC_ANT"},
       true,
       semPasta + "/",
       {"Diretório " + semPasta + "não encontrado ou inacessível!"},
       {"Diretório " + semPasta + "não encontrado ou inacessível!"}},
      {"notas repetidas e sequência faltando",
       kPorEntidade,
       "1",
       1,
       {"EMPENHO", "TCE_4111"},
       true,
       {},
       {dup10, "", seq, semSeqJaneiro},
       {seq + "\r\r" + semSeqJaneiro}},
      {"liquidação de março fora de janeiro; a da câmara fora da entidade",
       kPorEntidade,
       "1",
       1,
       {"EMPENHO"},
       true,
       {},
       {dup10, ""},
       {}},
      {"câmara: suas notas, sem falta de sequência",
       kPorEntidade,
       "2",
       1,
       {"TCE_4111"},
       true,
       {},
       {dup20, ""},
       {}},
      {"grupo só da câmara", kPorGrupo, "2", 1, {"EMPENHO"}, true, {}, {dup20, ""}, {}},
      {"entidade sem movimento", kPorEntidade, "3", 1, {"EMPENHO", "TCE_4111"}, true, {}, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    a.interacao.mensagens.clear();
    // The paths are set on every pass because the cases share one Ambiente; the case without
    // configured folders would otherwise spoil those that follow.
    a.pad.parametros.pathArquivoExecUG = c.caminhos ? a.basePAD() : QString();
    a.pad.parametros.pathArquivoMgsUG = c.caminhos ? a.saida.filePath(QStringLiteral("MGS")) : QString();
    SelecaoPAD s = selecao(c.geraPor, c.codigo, c.mes, c.marcados);
    s.pastaAnterior = c.pastaAnterior;
    ASSERT_TRUE(a.pad.ValidaGerarPADPor(s));
    // Starts with a leftover line, which must be gone afterwards even when no error is found. The
    // next check ties the return value to the memo: true exactly when there are lines in it.
    QStringList memo{QStringLiteral("linha antiga")};
    EXPECT_EQ(a.pad.TEM_ERRO(s, memo), !c.memo.isEmpty());
    EXPECT_EQ(memo, c.memo);
    EXPECT_EQ(textos(a.interacao.mensagens), c.dialogos);
  }
  // March: the March liquidation of commitment 12 comes in, after commitment 10.
  SelecaoPAD marco = selecao(kPorEntidade, QStringLiteral("1"), 3, {"EMPENHO"});
  ASSERT_TRUE(a.pad.ValidaGerarPADPor(marco));
  QStringList memo;
  EXPECT_TRUE(a.pad.TEM_ERRO(marco, memo));
  EXPECT_EQ(memo, (QStringList{dup10, QString()}));

  // The sequence refusal names every month that lacks it, and only those: February's
  // entry lacks it, March's is numbered, April's is of a kind the journal leaves out and
  // May's is after the period.
  const QVariant semSeq(QMetaType::fromType<int>());
  struct Lancamento {
    QDate data;
    int ie;
    QVariant seq;
  };
  for (const Lancamento& l :
       {Lancamento{QDate(2025, 2, 10), 5, semSeq}, Lancamento{QDate(2025, 3, 5), 5, 9},
        Lancamento{QDate(2025, 4, 1), 1, semSeq}, Lancamento{QDate(2025, 5, 2), 5, semSeq}})
    a.dm.Conexao().executar(
        QStringLiteral("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, DATAE, IE, BALCO, DEBIT, SEQ_SAGRES) "
                       "VALUES (NULL, 1, ?, ?, '1111101010000', 10, ?)"),
        {l.data, l.ie, l.seq});
  // The selection is for April, yet January and February are the months named. The check therefore
  // looks at the year from its start up to the end of the chosen month, not at that month alone.
  // January comes from the fixture and February from the rows just inserted.
  SelecaoPAD abril = selecao(kPorEntidade, QStringLiteral("1"), 4, {"TCE_4111"});
  ASSERT_TRUE(a.pad.ValidaGerarPADPor(abril));
  memo.clear();
  a.interacao.mensagens.clear();
  EXPECT_TRUE(a.pad.TEM_ERRO(abril, memo));
  EXPECT_EQ(memo.last(), QStringLiteral("Meses sem Sequência Contábil: 01/2025, 02/2025."));

  // No entity or group typed: refused before TEM_ERRO.
  SelecaoPAD vazio = selecao(kPorGrupo, QString(), 1, {"EMPENHO"});
  a.interacao.mensagens.clear();
  // No table is passed, so the default one would apply, but the refusal for the missing group
  // comes before a writer could start. The result is RecusadoEscolha, distinct from the one given
  // when the checks fail.
  EXPECT_EQ(a.pad.GerarArquivos(vazio, memo), ResultadoPAD::RecusadoEscolha);
  EXPECT_EQ(textos(a.interacao.mensagens),
            QStringList{QStringLiteral("Informe o Grupo de Entidade Contábil!")});
}

// Both data fixes; the lock dates come back as they were, and the incorporated entity
// is not touched. With the suite's rule that a locked entity's data cannot change, the
// update still goes through: it runs while the locks are cleared.
TEST(CorrecoesPAD, CodAudespEDeducoes) {
  for (const bool baseProtegeTravadas : {false, true}) {
    SCOPED_TRACE(baseProtegeTravadas ? "base recusa mudar entidade travada" : "sem gatilho");
    // Each pass needs a new database, because the corrections change the rows and a second pass
    // over corrected data would prove nothing. The protecting trigger is loaded after the locked
    // rows for the same reason of order.
    Ambiente a;
    a.fixture(QStringLiteral("pad_run_travas.sql"));
    if (baseProtegeTravadas) a.fixture(QStringLiteral("pad_run_trava_protege.sql"));
    corrigirDeducoesSemCodigoTCE(a.dm.Conexao());
    corrigirCodAudesp(a.dm);
    EXPECT_FALSE(a.dm.Conexao().emTransacao());
    EXPECT_EQ(
        a.valor(QStringLiteral(
                    "SELECT LIST(COD_TCE, ',') FROM (SELECT COD_TCE FROM RECORC_DEDUCOES ORDER BY FICHA)"))
            .toString(),
        QStringLiteral("91112500100,91112500299"));
    QSqlQuery q = a.dm.Conexao().consultar(
        QStringLiteral("SELECT EMPRESA, CODAUDESP, TRAVA, TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA"));
    // Entities 1 to 3 start without a CODAUDESP and receive their own number, while entity 4 keeps
    // 40. The dates equal those of the fixture, including the missing ones: entity 3 has one lock
    // and no daily lock, so restoring must put back nulls as well as dates.
    const std::vector<std::tuple<int, int, QDate, QDate>> esperado = {
        {1, 1, QDate(), QDate()},
        {2, 2, QDate(2025, 3, 31), QDate(2025, 2, 28)},
        {3, 3, QDate(2025, 1, 31), QDate()},
        {4, 40, QDate(2024, 12, 31), QDate(2024, 12, 31)},
    };
    for (const auto& [empresa, codaudesp, trava, diario] : esperado) {
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.value(0).toInt(), empresa);
      EXPECT_EQ(q.value(1).toInt(), codaudesp);
      EXPECT_EQ(q.value(2).toDate(), trava);
      EXPECT_EQ(q.value(3).toDate(), diario);
    }
    EXPECT_FALSE(q.next());
  }
}

// The fix is all or nothing: whether the update itself fails or the run is cut short
// before the locks are back, every entity keeps its locks and its CODAUDESP as they were.
TEST(CorrecoesPAD, FalhaDaCorrecaoRestauraAsTravas) {
  struct Caso {
    const char* fixture;
    const char* erro;
  };
  // The two scripts fail at different moments: one at the update itself, the other when the locks
  // are being put back, after the update has gone through. The second is the harder case, since
  // CODAUDESP has to be undone too.
  const Caso casos[] = {
      {"pad_run_trava_falha.sql", "CODAUDESP bloqueado pelo teste"},
      {"pad_run_trava_restauro_falha.sql", "trava nao restaurada pelo teste"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.fixture);
    Ambiente a;
    a.fixture(QStringLiteral("pad_run_travas.sql"));
    a.fixture(QString::fromLatin1(caso.fixture));
    // Takes a snapshot of the table as text, one line per entity, so before and after compare in a
    // single step. Missing values become empty pieces, and a null CODAUDESP is mapped explicitly
    // so that it cannot read as zero: entity 1 with nothing set gives its number and three spaces.
    auto travas = [&a] {
      QStringList t;
      QSqlQuery q = a.dm.Conexao().consultar(
          QStringLiteral("SELECT EMPRESA, CODAUDESP, TRAVA, TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA"));
      while (q.next())
        t << QStringLiteral("%1 %2 %3 %4")
                 .arg(q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString(),
                      q.value(2).toDate().toString(Qt::ISODate), q.value(3).toDate().toString(Qt::ISODate));
      return t;
    };
    const QStringList antes = travas();
    // Checks the starting state first. Without it, the final comparison would also pass on a
    // fixture that had no locks or codes to lose.
    EXPECT_EQ(antes, (QStringList{"1   ", "2  2025-03-31 2025-02-28", "3  2025-01-31 ",
                                  "4 40 2024-12-31 2024-12-31"}));
    try {
      corrigirCodAudesp(a.dm);
      // Records the failure without leaving the test, so the state of the locks is still checked
      // if the correction unexpectedly succeeds. The text compared in the handler makes sure that
      // the intended trigger stopped it and not some other database error.
      ADD_FAILURE() << "a correção deveria falhar";
    } catch (const ErroBanco& e) {
      EXPECT_TRUE(e.mensagem().contains(QString::fromLatin1(caso.erro))) << e.what();
    }
    // An open transaction would let this connection see its own pending changes, so its end is
    // checked before the rows are read again.
    EXPECT_FALSE(a.dm.Conexao().emTransacao());
    EXPECT_EQ(travas(), antes);
  }
}
