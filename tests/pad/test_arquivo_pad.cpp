/*
 * Checks how a PAD text file is framed and put on disk: one header line, the records, and a
 * finalizer carrying their count. Records go through gravar, and fechar puts the finished file
 * under its name, so a writer that ends without fechar leaves what was there before. The fixture's
 * context supplies period, CNPJ, entity name and folder, and takes back the record count, the stop
 * flag and the list of files written. A cancel surfaces as an exception from fechar, once the file
 * is complete.
 */
#include "pad/ArquivoPAD.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mavik;
using namespace Qt::StringLiterals;

namespace {

QByteArray ler(const QString& nome) {
  QFile f(nome);
  if (!f.open(QIODevice::ReadOnly)) return "<ausente>";
  return f.readAll();
}

class ArquivoPADTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    ctx.definirPeriodo(2025, 12);
    ctx.CNPJ = u"87612345000190"_s;
    ctx.NOMEENTIDADE = u"AÇÃO MUNICIPAL São João"_s;  // 23 characters
    ctx.CaminhoTXT = tmp.path();
  }

  // Header worked out by hand: CNPJ, 01012025, 31122025 twice, the name and 57 spaces;
  // Ç = C7, Ã = C3, ã = E3 in Windows-1252.
  static QByteArray cabecalho() {
    // 118 bytes: 14 of CNPJ, three dates of 8 and 80 of name. The hex escapes are followed by O or
    // o, which are not hex digits; a letter from A to F there would be read as part of the escape.
    return QByteArray(
               "87612345000190"
               "01012025"
               "31122025"
               "31122025"
               "A\xC7\xC3O MUNICIPAL S\xE3o Jo\xE3o") +
           QByteArray(57, ' ');
  }

  QTemporaryDir tmp;
  ContextoPAD ctx;
  teste::InteracaoGravada porta;
};

}  // namespace

TEST_F(ArquivoPADTeste, ArquivoVazioTemCabecalhoEFinalizadorSemQuebraNoFim) {
  ArquivoPAD arq(ctx, u"FUNCAO"_s);
  arq.fechar();
  const QByteArray bytes = ler(tmp.filePath(u"FUNCAO.TXT"_s));
  EXPECT_EQ(bytes, cabecalho() + "\r\n" + "FINALIZADOR0000000000");
  EXPECT_EQ(cabecalho().size(), 118);
  // The finalizer is 11 letters and a count of 10 digits; the 2 is the line break before it, since
  // nothing follows the last line.
  EXPECT_EQ(bytes.size(), 118 + 2 + 21);
}

TEST_F(ArquivoPADTeste, RegistrosContadosERemessaNosTresArquivos) {
  ArquivoPAD arq(ctx, u"CADASTRO"_s);
  arq.gravar(u"LINHA1"_s);
  arq.gravar(u"LINHA2"_s);
  EXPECT_EQ(ctx.vCount, 2);
  arq.fechar();
  EXPECT_EQ(ler(tmp.filePath(u"CADASTRO.TXT"_s)),
            cabecalho() + "000000000000" + "\r\nLINHA1\r\nLINHA2\r\nFINALIZADOR0000000002");

  EXPECT_EQ(CabecalhoPAD(ctx, u"TCE_4111"_s).size(), 130);
  EXPECT_EQ(CabecalhoPAD(ctx, u"LEIAME"_s).size(), 130);
  EXPECT_EQ(CabecalhoPAD(ctx, u"FUNCAO"_s).size(), 118);
  EXPECT_FALSE(CabecalhoPAD(ctx, u"FUNCAO"_s).endsWith(u"000000000000"_s));
  EXPECT_EQ(FinalizadorPAD(42), u"FINALIZADOR0000000042"_s);
}

TEST_F(ArquivoPADTeste, CabecalhoCortaNomeECNPJPelaEsquerda) {
  // Both fields keep their leftmost part: the 80 N fill the name and CORTE is dropped, and the
  // 15-digit CNPJ loses its final 5.
  ctx.NOMEENTIDADE = QString(80, u'N') + u"CORTE"_s;  // 85 characters
  ctx.CNPJ = u"123456789012345"_s;
  EXPECT_EQ(CabecalhoPAD(ctx, u"ORGAO"_s),
            u"12345678901234"
            "01012025"
            "31122025"
            "31122025"_s +
                QString(80, u'N'));

  ctx.NOMEENTIDADE = u"PREFEITURA"_s;  // 10 characters, then 70 spaces
  ctx.CNPJ = u"123"_s;
  EXPECT_EQ(CabecalhoPAD(ctx, u"ORGAO"_s),
            u"00000000000123"
            "01012025"
            "31122025"
            "31122025"
            "PREFEITURA"_s +
                QString(70, u' '));
}

TEST_F(ArquivoPADTeste, EscritorQueFalhaDeixaOArquivoAnteriorIntacto) {
  {
    ArquivoPAD arq(ctx, u"EMPENHO"_s);
    arq.gravar(u"ANTIGO"_s);
    arq.fechar();
  }
  const QByteArray antes = ler(tmp.filePath(u"EMPENHO.TXT"_s));
  ASSERT_EQ(antes, cabecalho() + "\r\nANTIGO\r\nFINALIZADOR0000000001");

  // Leaves by exception between gravar and fechar, so only the writer's destructor runs; it must
  // not put NOVO in place of the earlier file.
  auto escritorQueFalha = [&] {
    ArquivoPAD arq(ctx, u"EMPENHO"_s);
    arq.gravar(u"NOVO"_s);
    throw ErroBanco(u"falha na consulta"_s);
  };
  EXPECT_THROW(escritorQueFalha(), ErroBanco);
  EXPECT_EQ(ler(tmp.filePath(u"EMPENHO.TXT"_s)), antes);
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{u"EMPENHO.TXT"_s});
}

TEST_F(ArquivoPADTeste, CancelarDuranteOTerceiroArquivoCompletaOTerceiroENaoComecaOQuarto) {
  const QStringList nomes{u"ORGAO"_s, u"UNIORCAM"_s, u"FUNCAO"_s, u"SUBFUNCAO"_s};
  bool cancelado = false;
  // The try encloses the whole loop: fechar throws at i = 2, after R2 and the finalizer are in the
  // file, and the fourth writer is never built.
  try {
    for (int i = 0; i < nomes.size(); ++i) {
      ArquivoPAD arq(ctx, nomes[i]);
      arq.gravar(u"R1"_s);
      if (i == 2) porta.cancelar = true;  // the Cancel click while the third file is built
      arq.gravar(u"R2"_s);
      arq.fechar();
    }
  } catch (const CanceladoPeloUsuario&) {
    cancelado = true;
  }
  EXPECT_TRUE(cancelado);
  EXPECT_TRUE(ctx.Parar);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ler(ctx.arquivo(nomes[i])), cabecalho() + "\r\nR1\r\nR2\r\nFINALIZADOR0000000002") << i;
  EXPECT_FALSE(QFile::exists(ctx.arquivo(u"SUBFUNCAO"_s)));
}

// The frame tells the records written every 256 and once more when the file is closed,
// with the file's name; only files put in place count as written, in their order.
TEST_F(ArquivoPADTeste, ProgressoDoArquivoEArquivosGravados) {
  QStringList avisos;
  ctx.aoProgressoArquivo = [&](const QString& nome, qint64 registros, bool concluido) {
    avisos << u"%1 %2%3"_s.arg(nome).arg(registros).arg(concluido ? u" fim"_s : QString());
  };
  {
    ArquivoPAD arq(ctx, u"CREDOR"_s);
    // 600 records pass 256 and 512; the last 88 are told only by the closing notice.
    for (int i = 0; i < 600; ++i) arq.gravar(u"C"_s);
    arq.fechar();
  }
  {
    ArquivoPAD vazio(ctx, u"recurso"_s);
    vazio.fechar();
  }
  EXPECT_EQ(avisos, (QStringList{u"CREDOR 256"_s, u"CREDOR 512"_s, u"CREDOR 600 fim"_s, u"RECURSO 0 fim"_s}));
  auto escritorQueFalha = [&] {
    ArquivoPAD arq(ctx, u"RUBRICA"_s);
    throw ErroBanco(u"falha na consulta"_s);
  };
  EXPECT_THROW(escritorQueFalha(), ErroBanco);
  EXPECT_EQ(ctx.arquivosGravados, (QStringList{u"CREDOR.TXT"_s, u"RECURSO.TXT"_s}));
}

TEST_F(ArquivoPADTeste, PararDoContextoTambemInterrompeDepoisDoArquivo) {
  ctx.Parar = true;
  // A flag already set does not stop the constructor; it is fechar that throws, with the file in
  // place.
  ArquivoPAD arq(ctx, u"CTA_OPER"_s);
  EXPECT_THROW(arq.fechar(), CanceladoPeloUsuario);
  EXPECT_EQ(ler(tmp.filePath(u"CTA_OPER.TXT"_s)), cabecalho() + "\r\nFINALIZADOR0000000000");
}

TEST_F(ArquivoPADTeste, GravaArquivoEAvisoDeGeracao) {
  GravaArquivo(tmp.filePath(u"L.TXT"_s), {u"a"_s, u"b"_s});
  EXPECT_EQ(ler(tmp.filePath(u"L.TXT"_s)), QByteArray("a\r\nb"));
  avisarGeracaoPAD(u"SUBFUNCAO"_s);
  EXPECT_EQ(porta.aguardes, QStringList{u"Gerando arquivo: SUBFUNCAO.TXT..."_s});
}

TEST(ContextoPAD, PeriodoDoMesEPastasDeSaida) {
  ContextoPAD ctx;
  // 2024 is a leap year, hence the 29th. sDtIni is the first day of the month itself, while the
  // header above carries 1 January for a December period.
  ctx.definirPeriodo(2024, 2);
  EXPECT_EQ(ctx.ANO, u"2024"_s);
  EXPECT_EQ(ctx.sDtIni, u"01.02.2024"_s);
  EXPECT_EQ(ctx.sDtFim, u"29.02.2024"_s);
  EXPECT_EQ(ctx.DtFim, QDate(2024, 2, 29));
  EXPECT_EQ(ctx.Mes_Inicio, 2);
  EXPECT_EQ(ctx.Mes_Fim, 2);
  // The refused month leaves the period as it was: the folders prepared below still read
  // 2024_MES_02.
  EXPECT_THROW(ctx.definirPeriodo(2024, 13), ErroConversao);

  // The base may end in a slash or not; E yields UG_ and G yields GRUPO_, with the month in two
  // digits.
  EXPECT_EQ(pastaSaidaPAD(u"/base/"_s, 2024, 2, u"E"_s, 7), u"/base/2024_MES_02/UG_7"_s);
  EXPECT_EQ(pastaSaidaPAD(u"/base"_s, 2025, 11, u"G"_s, 12), u"/base/2025_MES_11/GRUPO_12"_s);

  QTemporaryDir tmp;
  ctx.TipoEntidade = u"G"_s;
  ctx.CodGrpEnt = 3;
  const QString basePAD = tmp.filePath(u"PAD"_s);
  const QString baseMGS = tmp.filePath(u"MGS"_s) + u"/"_s;
  prepararPastasPAD(ctx, basePAD, baseMGS);
  EXPECT_EQ(ctx.CaminhoTXT, basePAD + u"/2024_MES_02/GRUPO_3"_s);
  EXPECT_EQ(ctx.CaminhoMGS, tmp.filePath(u"MGS/2024_MES_02/GRUPO_3"_s));
  EXPECT_TRUE(QDir(ctx.CaminhoTXT).exists());
  EXPECT_TRUE(QDir(ctx.CaminhoMGS).exists());
  prepararPastasPAD(ctx, basePAD, baseMGS);  // a second attempt: the same folder, nothing piled up
  EXPECT_EQ(ctx.CaminhoTXT, basePAD + u"/2024_MES_02/GRUPO_3"_s);
  EXPECT_EQ(ctx.arquivo(u"funcao"_s), ctx.CaminhoTXT + u"/FUNCAO.TXT"_s);
}
