/*
 * Checks the building blocks of a LicitaCon text file, from the reference date to the bytes on
 * disk. A context turns the date into the layout and the period, the header line is built from
 * that context and a record count, and the field functions turn stored values into text that
 * cannot break a record. The file tests then write real files into a temporary folder and compare
 * their content. The rest covers the attachments, whose names are cleaned, cut and made unique
 * before they are written, and the error log, where the LicitaCon and PAD rules differ in field
 * widths and in what counts as a repeat.
 */
#include "app/Cancelamento.h"
#include "app/texto/ArquivoTexto.h"
#include "licitacon/AnexosLicitacon.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/ContextoLicitacon.h"
#include "pad/LogErrosPAD.h"
#include "pad/LogErrosXML.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mavik;

namespace {

// A file that cannot be opened reads as empty, so each caller compares with content that is not
// empty; otherwise a missing file would pass.
QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `definirData` has to run because the layout and the period's dates come from it. The generation
// date is fixed so that the expected headers do not depend on the day the tests run.
ContextoLicitacon contexto(const QDate& data, const QString& pasta = {}) {
  ContextoLicitacon ctx;
  ctx.definirData(data, data.year());
  ctx.CNPJ = QStringLiteral("12345678000190");
  ctx.NOMEENTIDADE = QStringLiteral("X");
  ctx.dataGeracao = QDate(2024, 3, 5);
  ctx.CaminhoTXT = pasta;
  return ctx;
}

}  // namespace

TEST(CabecalhoLicitacon, FevereiroBissextoEDataDeGeracao) {
  const ContextoLicitacon ctx = contexto(QDate(2024, 2, 15));
  // The header's period runs from 1 January to the last day of the reference month, here 29/02 in
  // a leap year.
  EXPECT_EQ(CabecalhoLicitacon(ctx, 0),
            QStringLiteral("12345678000190|01/01/2024|29/02/2024|05/03/2024|X|0"));
  // `sDtFim` keeps the reference day itself, the 15th, unlike the header's month end. The two are
  // not interchangeable.
  EXPECT_EQ(ctx.sDtFim, QStringLiteral("15.02.2024"));
  EXPECT_EQ(ctx.sDtIni, QStringLiteral("01.01.2024"));
}

TEST(CabecalhoLicitacon, CnpjCortadoOuCompletadoEm14ENomeSemSeparador) {
  ContextoLicitacon ctx = contexto(QDate(2023, 2, 1));
  ctx.CNPJ = QStringLiteral("1234567");
  ctx.NOMEENTIDADE = QStringLiteral("FUNDO A|B");
  // Seven digits are filled with zeros on the left up to 14, and the "|" in the name becomes "/"
  // so the header keeps its six fields.
  EXPECT_EQ(CabecalhoLicitacon(ctx, 12),
            QStringLiteral("00000001234567|01/01/2023|28/02/2023|05/03/2024|FUNDO A/B|12"));
  // A longer number keeps its first 14 characters, not its last.
  ctx.CNPJ = QStringLiteral("123456789012345678");
  EXPECT_TRUE(CabecalhoLicitacon(ctx, 1).startsWith(QStringLiteral("12345678901234|")));
}

// The layout changes between 30/06/2025 and 01/07/2025, so both sides of that boundary are listed.
// The period's end follows the calendar: 2000 is a leap year and 2100 is not, being divisible by
// 100 but not by 400.
TEST(ContextoLicitacon, LayoutEFimDoPeriodoPelaDataDeReferencia) {
  const struct {
    QDate data;
    const char* layout;
    const char* fim;
  } casos[] = {
      {QDate(2025, 6, 30), "1.4.052", "30/06/2025"},  {QDate(2025, 7, 1), "1.4.053", "31/07/2025"},
      {QDate(2025, 12, 15), "1.4.053", "31/12/2025"}, {QDate(2026, 1, 10), "1.4.053", "31/01/2026"},
      {QDate(2100, 2, 3), "1.4.053", "28/02/2100"},   {QDate(2000, 2, 3), "1.4.052", "29/02/2000"},
  };
  for (const auto& c : casos) {
    const ContextoLicitacon ctx = contexto(c.data);
    EXPECT_EQ(ctx.Layout, QString::fromLatin1(c.layout)) << qPrintable(c.data.toString());
    EXPECT_EQ(ctx.fimPeriodo, QString::fromLatin1(c.fim)) << qPrintable(c.data.toString());
  }
}

TEST(ContextoLicitacon, DataDigitada) {
  EXPECT_EQ(dataDigitada(QStringLiteral("31/12/2025")), QDate(2025, 12, 31));
  // Outer spaces and a day or month of one digit are accepted.
  EXPECT_EQ(dataDigitada(QStringLiteral(" 1/7/2025 ")), QDate(2025, 7, 1));
  // The whole text has to be a real date with the year in four digits: a valid beginning followed
  // by other text is refused, not cut.
  for (const char* invalida : {"31/02/2025", "2025-12-31", "31/12/25", "", "31/12/2025'; DROP"})
    EXPECT_FALSE(dataDigitada(QString::fromLatin1(invalida)).isValid()) << invalida;
}

TEST(CamposLicitacon, TextoDatasValoresECodigos) {
  // A line break or a "|" inside a text can neither end the record nor add a field.
  EXPECT_EQ(campoTexto(QStringLiteral("JOÃO|SILVA\r\nME")), QStringLiteral("JOÃO/SILVA ME"));
  // Each control character gives one space, but the CR LF pair above gives a single one.
  EXPECT_EQ(campoTexto(QStringLiteral("A\tB\nC\rD")), QStringLiteral("A B C D"));
  EXPECT_EQ(campoTexto(QStringLiteral(" Rua A, 12  ")), QStringLiteral(" Rua A, 12  "));  // clean: as stored
  EXPECT_EQ(campoTexto(QVariant()), QString());
  EXPECT_EQ(campoData(QVariant(QDate(2025, 3, 9))), QStringLiteral("09/03/2025"));
  // A null gives an empty field here and for amounts, not an invented date or "0,00".
  EXPECT_EQ(campoData(QVariant()), QString());
  EXPECT_EQ(campoValor(QVariant(QStringLiteral("1234.5"))), QStringLiteral("1234,50"));
  // Half a cent rounds away from zero, also for a negative amount.
  EXPECT_EQ(campoValor(QVariant(QStringLiteral("-0.005"))), QStringLiteral("-0,01"));
  EXPECT_EQ(campoValor(QVariant()), QString());
  // Three underscores alone mean no code, while one that is part of a code, as in "PU_" below,
  // stays. Longer text is cut to three characters.
  EXPECT_EQ(campoCodigo(QVariant(QStringLiteral("___"))), QString());
  EXPECT_EQ(campoCodigo(QVariant(QStringLiteral("ABEXYZ"))), QStringLiteral("ABE"));
  EXPECT_EQ(campoCodigo(QVariant(QStringLiteral("PU_"))), QStringLiteral("PU_"));
}

// "S" in `estrangeiro` wins over `codtip`: a foreigner with "01" gets document "E" and person "F",
// not "J". A null there counts as not foreign. A `codtip` other than "01" or "02" gives document
// "P" and an empty person type.
TEST(CamposLicitacon, RegraDoDocumentoDaPessoa) {
  const QVariant nulo;
  const struct {
    QVariant estrangeiro, codtip;
    const char* documento;
    const char* pessoa;
  } casos[] = {
      {QStringLiteral("N"), QStringLiteral("01"), "J", "J"},
      {nulo, QStringLiteral("02"), "F", "F"},
      {QStringLiteral("S"), QStringLiteral("01"), "E", "F"},
      {QStringLiteral("N"), QStringLiteral("03"), "P", ""},
      {nulo, nulo, "P", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(tipoDocumentoPessoa(c.estrangeiro, c.codtip), QString::fromLatin1(c.documento));
    EXPECT_EQ(tipoPessoa(c.estrangeiro, c.codtip), QString::fromLatin1(c.pessoa));
  }
}

TEST(ArquivoLicitacon, CabecalhoComAContagemLinhasSeparadasPorCRLF) {
  teste::InteracaoGravada porta;
  QTemporaryDir dir;
  ContextoLicitacon ctx = contexto(QDate(2024, 2, 15), dir.path());
  {
    ArquivoLicitacon vazio(ctx, QStringLiteral("MEMBROCONS"));
    vazio.fechar();
  }
  // With no records the file is the header alone, with count 0 and no line end after it.
  EXPECT_EQ(conteudo(dir.filePath(QStringLiteral("MEMBROCONS.TXT"))),
            QByteArray("12345678000190|01/01/2024|29/02/2024|05/03/2024|X|0"));
  {
    ArquivoLicitacon arq(ctx, QStringLiteral("COMISSAO"));
    arq.gravar({QStringLiteral("1"), QStringLiteral("2024"), QString()});
    arq.gravar({QStringLiteral("SÃO"), QString(), QStringLiteral("x")});
    // The count lives in the context and grows with each `gravar`; the header's last field shows
    // it once the file is closed.
    EXPECT_EQ(ctx.vCount, 2);
    arq.fechar();
  }
  // CR LF only separates lines, so none follows the last. An empty last field still keeps its "|",
  // and "Ã" is the single Latin-1 byte C3.
  EXPECT_EQ(conteudo(dir.filePath(QStringLiteral("COMISSAO.TXT"))),
            QByteArray("12345678000190|01/01/2024|29/02/2024|05/03/2024|X|2\r\n1|2024|\r\nS\xC3O||x"));
}

TEST(ArquivoLicitacon, CancelarDepoisDeUmArquivoCompleto) {
  teste::InteracaoGravada porta;
  // The file object is never handed `porta`; it finds the cancel request by itself, so `porta`
  // must be alive when the file is closed.
  porta.cancelar = true;
  QTemporaryDir dir;
  ContextoLicitacon ctx = contexto(QDate(2024, 2, 15), dir.path());
  ArquivoLicitacon arq(ctx, QStringLiteral("PESSOAS"));
  arq.gravar({QStringLiteral("J")});
  // Cancel takes effect in `fechar`, not in `gravar`, and only after the file has been written.
  // The check below reads it while `arq` still exists, so the content must already be on disk.
  EXPECT_THROW(arq.fechar(), CanceladoPeloUsuario);
  EXPECT_TRUE(ctx.Parar);
  EXPECT_TRUE(conteudo(dir.filePath(QStringLiteral("PESSOAS.TXT"))).endsWith("|1\r\nJ"));
}

TEST(AnexosLicitacon, NomeSeguroPreservaOsLimpos) {
  EXPECT_EQ(nomeAnexoComissao(QStringLiteral("7"), QStringLiteral("12/2025"), QStringLiteral("pdf")),
            QStringLiteral("Comissao_7_12-2025.pdf"));
  EXPECT_EQ(nomeAnexoComissao(QStringLiteral("7"), QStringLiteral("1.234/2025"), QStringLiteral("pdf")),
            QStringLiteral("Comissao_7_1234-2025.pdf"));
  // Each forbidden character becomes its own "_", so CR LF gives two here, where a text field
  // would get one space. The extension "../../etc" ends up with a single dot in the whole name, so
  // no ".." is left to climb out of the folder.
  const struct {
    const char* portaria;
    const char* extensao;
    const char* nome;
  } hostis[] = {
      {"..\\..\\Windows\\x", "pdf", "Comissao_7___Windows_x.pdf"},  // "." removed by the rule, "\" replaced
      {"C:\\a*b?c", "pdf", "Comissao_7_C__a_b_c.pdf"},
      {"1<2>\"3\"|4", "pdf", "Comissao_7_1_2__3__4.pdf"},
      {"5", "../../etc", "Comissao_7_5.____etc"},
      {"5", "p\r\nf", "Comissao_7_5.p__f"},
      // No extension: no final dot.
      {"5", "", "Comissao_7_5"},
  };
  for (const auto& h : hostis)
    EXPECT_EQ(nomeAnexoComissao(QStringLiteral("7"), QString::fromLatin1(h.portaria),
                                QString::fromLatin1(h.extensao)),
              QString::fromLatin1(h.nome))
        << h.portaria;
}

TEST(AnexosLicitacon, NomeLongoCortadoComAExtensaoEGravadoDentroDaPasta) {
  // 11 + 300 + 4 = 315 characters. The cut to 200 falls on the nines, leaving 185 of them before
  // ".pdf".
  const QString longo =
      QStringLiteral("Comissao_1_") + QString(300, QLatin1Char('9')) + QStringLiteral(".pdf");
  const QString nome = nomeAnexoSeguro(longo);
  EXPECT_EQ(nome.size(), 200);
  EXPECT_TRUE(nome.endsWith(QStringLiteral("9.pdf")));

  QTemporaryDir dir;
  // The output goes one level below the temporary folder, so "../fora.pdf" would land in a place
  // this test can inspect.
  const QString pasta = dir.filePath(QStringLiteral("saida"));
  QDir().mkpath(pasta);
  gravarAnexo(pasta, nome, QByteArray("%PDF-1.4"));
  EXPECT_EQ(conteudo(QDir(pasta).filePath(nome)), QByteArray("%PDF-1.4"));
  // A name that would leave the folder is refused outright (the safe-name step never
  // produces one; this is the last guard).
  EXPECT_THROW(gravarAnexo(pasta, QStringLiteral("../fora.pdf"), QByteArray("x")), ErroArquivo);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fora.pdf"))));
}

// Two documents of one event: the second neither replaces the first nor takes its name.
TEST(AnexosLicitacon, NomeRepetidoGanhaNumeroAntesDaExtensao) {
  // One object serves all the rows, so their order matters: each name depends on those reserved
  // before it. Names are compared without regard to case, yet the requested spelling is kept:
  // ".PDF" finds both the plain name and "_2" taken and becomes "_3.PDF".
  NomesAnexos nomes;
  const struct {
    QString pedido, dado;
  } casos[] = {
      {QStringLiteral("Licitacao_110_3.pdf"), QStringLiteral("Licitacao_110_3.pdf")},
      {QStringLiteral("Licitacao_110_3.pdf"), QStringLiteral("Licitacao_110_3_2.pdf")},
      {QStringLiteral("Licitacao_110_3.PDF"), QStringLiteral("Licitacao_110_3_3.PDF")},  // Windows: same file
      {QStringLiteral("Licitacao_110_3.odt"), QStringLiteral("Licitacao_110_3.odt")},
      // A rule's own name that looks numbered is taken too.
      {QStringLiteral("Licitacao_110_3_2.pdf"), QStringLiteral("Licitacao_110_3_2_2.pdf")},
      {QStringLiteral("Licitacao_110_"), QStringLiteral("Licitacao_110_")},
      {QStringLiteral("Licitacao_110_"), QStringLiteral("Licitacao_110__2")},
  };
  for (const auto& c : casos) EXPECT_EQ(nomes.reservar(c.pedido), c.dado) << c.pedido.toStdString();

  // At the length limit the base gives way to the number; the extension stays.
  const QString longo =
      nomeAnexoSeguro(QStringLiteral("Contrato_") + QString(300, u'9') + QStringLiteral(".pdf"));
  // The repeat below tests the limit only if this name already fills it.
  ASSERT_EQ(longo.size(), kTamanhoNomeAnexo);
  EXPECT_EQ(nomes.reservar(longo), longo);
  // "_2" needs two characters, so the base loses two nines.
  const QString segundo = nomes.reservar(longo);
  EXPECT_EQ(segundo.size(), kTamanhoNomeAnexo);
  EXPECT_TRUE(segundo.endsWith(QStringLiteral("99_2.pdf"))) << segundo.toStdString();
}

TEST(LogErrosLicitacon, TiposQueDiferemPorEspacosFinaisSaoDistintos) {
  LogErrosPAD log(RegraLogErros::LicitaCon);
  // The identification is the same for all these entries, so only the type can tell them apart.
  const QString id = QStringLiteral("CONTRATO: 0001, ANO: 2025 , VALOR DO CONTRATO: 10,00");
  EXPECT_TRUE(
      log.RegistraErro(QStringLiteral("CTR01"), QStringLiteral("CONTRATO "), id, QStringLiteral("a"), {}));
  EXPECT_TRUE(
      log.RegistraErro(QStringLiteral("CTR03"), QStringLiteral("CONTRATO   "), id, QStringLiteral("b"), {}));
  EXPECT_TRUE(
      log.RegistraErro(QStringLiteral("CTR04"), QStringLiteral("CONTRATO2"), id, QStringLiteral("c"), {}));
  EXPECT_TRUE(
      log.RegistraErro(QStringLiteral("CTR04"), QStringLiteral("CONTRATO    "), id, QStringLiteral("d"), {}));
  EXPECT_TRUE(log.RegistraErro(QStringLiteral("CTR05"), QStringLiteral("CONTRATO     "), id,
                               QStringLiteral("e"), {}));
  // The same type and identification again: only the first stays.
  EXPECT_FALSE(
      log.RegistraErro(QStringLiteral("CTR05"), QStringLiteral("CONTRATO "), id, QStringLiteral("f"), {}));
  // LicitaCon compares exactly: another case is another entry.
  EXPECT_TRUE(
      log.RegistraErro(QStringLiteral("X"), QStringLiteral("contrato "), id, QStringLiteral("g"), {}));
  // Seven calls, one refused. The refused one had a new message, and a code can repeat under
  // another type, so neither decides what a repeat is.
  ASSERT_EQ(log.entradas().size(), 6);
  EXPECT_EQ(log.entradas().at(1).TIPO, QStringLiteral("CONTRATO   "));
  EXPECT_EQ(log.entradas().at(4).ERRO, QStringLiteral("e"));

  // The wider fields: an identification of 300 characters is kept whole (PAD keeps 60).
  const QString longo(300, QLatin1Char('I'));
  // An error text of 1100 characters is cut to 1024.
  log.RegistraErro(QStringLiteral("P"), QStringLiteral("PESSOAS"), longo, QString(1100, QLatin1Char('e')),
                   {});
  EXPECT_EQ(log.entradas().last().ID.size(), 300);
  EXPECT_EQ(log.entradas().last().ERRO.size(), 1024);
  EXPECT_TRUE(
      xmlLogErros(log).contains(QStringLiteral("attrname=\"ID\" fieldtype=\"string\" WIDTH=\"500\"")));
  // The default rule is PAD's: the identification is cut to 60, and "pessoas" repeats "PESSOAS"
  // because case is ignored.
  LogErrosPAD pad;
  pad.RegistraErro(QStringLiteral("P"), QStringLiteral("PESSOAS"), longo, QStringLiteral("e"), {});
  EXPECT_EQ(pad.entradas().last().ID.size(), 60);
  EXPECT_FALSE(
      pad.RegistraErro(QStringLiteral("P"), QStringLiteral("pessoas"), longo, QStringLiteral("e"), {}));
}
