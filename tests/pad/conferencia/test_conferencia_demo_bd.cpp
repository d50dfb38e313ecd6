// The demo municipality's whole PAD set for December, for the city hall and for the
// consolidated group, through the Conferência, with last year's figures and registers
// imported as an accountant does once a year: every rule passes. Without the registers
// the codes of the commitments carried over are missing under their year. Then one
// EMPENHO amount edited by hand gives the findings that follow from it.
#include "app/EscolhaEntidade.h"
#include "mapping/SequenciaContabil.h"
#include "pad/DonoImportacaoPAD.h"
#include "pad/ImportacaoAuxiliar.h"
#include "pad/TabelaArquivosPAD.h"
#include "pad/TdmPAD.h"
#include "pad/conferencia/ConferenciaPAD.h"
#include "support/DemoTeste.h"
#include "support/ImpressaoQString.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace mavik;
using namespace mavik::conferencia;
using mavik::teste::DemoTeste;

namespace {

DemoTeste* municipio = nullptr;

::testing::Environment* const ambiente =
    ::testing::AddGlobalTestEnvironment(new teste::AmbienteDemo(municipio));

struct Escopo {
  QString geraPor;
  QString codigo;
};

// Last year's December folder of the choice, as the demo wrote it.
QString pastaAnterior(const Escopo& e) {
  return municipio->demo().pastaAnoAnterior +
         (e.geraPor == kPorGrupo ? QStringLiteral("/GRUPO_") : QStringLiteral("/UG_")) + e.codigo;
}

// Imports last year's figures, and its registers when asked, for the choice.
void importar(const Escopo& e, bool cadastros) {
  municipio->pad().lerParametrosGerais();
  const auto dono = DonoDaEscolha(municipio->pad(), e.geraPor, e.geraPor == kPorGrupo ? QString() : e.codigo,
                                  e.geraPor == kPorGrupo ? e.codigo : QString());
  ASSERT_TRUE(dono.has_value());
  const ResultadoImportacao anterior = importarAnterior(municipio->conexao(), *dono, pastaAnterior(e),
                                                        {itensAnterior().begin(), itensAnterior().end()});
  ASSERT_TRUE(anterior.ok) << anterior.mensagens.join(u'\n').toStdString();
  if (!cadastros) return;
  const ResultadoImportacao auxiliares = importarAuxiliares(
      municipio->conexao(), *dono, pastaAnterior(e), {itensAuxiliares().begin(), itensAuxiliares().end()});
  ASSERT_TRUE(auxiliares.ok) << auxiliares.mensagens.join(u'\n').toStdString();
}

// Runs the whole list for December into the run's folder and returns it.
QString gerarDezembro(const Escopo& e) {
  SelecaoPAD s;
  s.mes = 12;
  s.geraPor = e.geraPor;
  (e.geraPor == kPorGrupo ? s.codGrupo : s.codEntidade) = e.codigo;
  for (const ArquivoDaLista& a : arquivosPAD())
    if (a.escritor) s.marcados.insert(QString::fromLatin1(a.item));
  QStringList memo;
  municipio->pad().lerParametrosGerais();
  const ResultadoPAD r = municipio->pad().GerarArquivos(s, memo);
  EXPECT_TRUE(r == ResultadoPAD::Sucesso || r == ResultadoPAD::ComErros) << memo.join(u'\n').toStdString();
  return municipio->pad().ctx.CaminhoTXT;
}

const ResultadoRegra* regraChamada(const RelatorioConferencia& r, const QString& inicio) {
  for (const ResultadoRegra& regra : r.regras)
    if (regra.nome.startsWith(inicio)) return &regra;
  return nullptr;
}

class ConferenciaDemo : public ::testing::TestWithParam<Escopo> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(municipio, nullptr);
    // The journal needs the accounting sequence of every month, numbered for the group
    // as the main job numbers it (the group holds the city hall).
    SequenciaContabil sequencia(municipio->conexao());
    for (int mes = 1; mes <= 12; ++mes)
      ASSERT_EQ(sequencia.executar({mes, kPorGrupo, QStringLiteral("1"), 2025}),
                ResultadoSequencia::Concluida)
          << mes;
  }
};

}  // namespace

// Last year's figures imported but not its registers: the register files list the year's
// codes only, and the carried-over commitments' codes are missing under their year.
TEST_P(ConferenciaDemo, SemOsCadastrosDoAnoAnteriorFaltamOsCodigosDosRestos) {
  importar(GetParam(), false);
  if (HasFatalFailure()) return;
  const RelatorioConferencia r = conferirPasta(gerarDezembro(GetParam()));
  EXPECT_TRUE(r.faltamCodigosDeAnosAnteriores()) << r.texto().toStdString();
  const ResultadoRegra* unidades = regraChamada(r, QStringLiteral("Órgãos"));
  ASSERT_NE(unidades, nullptr);
  ASSERT_EQ(unidades->situacao, SituacaoRegra::ComAchados);
  for (const Achado& a : unidades->achados)
    EXPECT_TRUE(a.descricao.contains(QStringLiteral(" (ano 2024) de EMPENHO.TXT não está em ")))
        << a.descricao.toStdString();
  EXPECT_TRUE(unidades->observacao.contains(QStringLiteral("importe os arquivos auxiliares")));
}

TEST_P(ConferenciaDemo, TodasAsRegrasPassam) {
  importar(GetParam(), true);
  if (HasFatalFailure()) return;
  const QString pasta = gerarDezembro(GetParam());
  const RelatorioConferencia r = conferirPasta(pasta);
  ASSERT_TRUE(r.pastaValida) << r.motivo.toStdString();
  EXPECT_FALSE(r.temAchados()) << r.texto().toStdString();
  // The whole set is there: no rule is left unverified.
  for (const ResultadoRegra& regra : r.regras)
    EXPECT_NE(regra.situacao, SituacaoRegra::NaoVerificada) << regra.nome.toStdString();
  for (const char* nome : {"Arquivos obrigatórios", "Por empenho", "Empenhos de LIQUIDAC", "Credores",
                           "Órgãos", "Funções", "Rubricas", "BAL_DESP:", "RECEITA:", "BAL_VER: cada linha",
                           "BVER_ENC: cada conta", "TCE_4111", "RD_EXTRA", "DECRETO"}) {
    const ResultadoRegra* regra = regraChamada(r, QString::fromUtf8(nome));
    ASSERT_NE(regra, nullptr) << nome;
    EXPECT_EQ(regra->situacao, SituacaoRegra::Aprovada) << nome;
  }
  // The demo moves extra-budgetary accounts: RD_EXTRA's rule compares real lines.
  const ResultadoRegra* extra = regraChamada(r, QStringLiteral("RD_EXTRA"));
  ASSERT_NE(extra, nullptr);
  EXPECT_FALSE(extra->observacao.startsWith(QStringLiteral("0 "))) << extra->observacao.toStdString();
}

// One liquidated commitment's amount lowered by hand to one cent in a copy of the
// folder: its liquidation now exceeds it, and BAL_DESP no longer matches its allocation.
TEST_P(ConferenciaDemo, EmpenhoEditadoAMao) {
  importar(GetParam(), true);
  if (HasFatalFailure()) return;
  const QString pasta = gerarDezembro(GetParam());
  QTemporaryDir copia;
  for (const QString& n : QDir(pasta).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(pasta + u'/' + n, copia.filePath(n)));
  QFile f(copia.filePath(QStringLiteral("EMPENHO.TXT")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QList<QByteArray> linhas = f.readAll().split('\n');
  f.close();
  QFile liq(copia.filePath(QStringLiteral("LIQUIDAC.TXT")));
  ASSERT_TRUE(liq.open(QIODevice::ReadOnly));
  QSet<QByteArray> liquidados;
  for (const QByteArray& l : liq.readAll().split('\n')) liquidados.insert(l.left(13));
  // The first commitment of 2025 with a positive amount that was liquidated.
  int alvo = -1;
  for (int i = 1; i + 1 < linhas.size() && alvo < 0; ++i) {
    const QByteArray& l = linhas[i];
    if (l.mid(47, 4) == "2025" && l.at(78) == '+' && l.mid(65, 13).toLongLong() > 1 &&
        liquidados.contains(l.mid(44, 13)))
      alvo = i;
  }
  ASSERT_GT(alvo, 0);
  const QByteArray numero = linhas[alvo].mid(44, 13);
  linhas[alvo].replace(65, 13, "0000000000001");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(linhas.join('\n'));
  f.close();

  const RelatorioConferencia r = conferirPasta(copia.path());
  const ResultadoRegra* estagios = regraChamada(r, QStringLiteral("Por empenho"));
  ASSERT_NE(estagios, nullptr);
  EXPECT_EQ(estagios->situacao, SituacaoRegra::ComAchados);
  bool achou = false;
  for (const Achado& a : estagios->achados)
    achou |= a.descricao.contains(QString::fromLatin1(numero)) &&
             a.descricao.contains(QStringLiteral("empenhado 0,01"));
  EXPECT_TRUE(achou) << r.texto().toStdString();
  const ResultadoRegra* balanco = regraChamada(r, QStringLiteral("BAL_DESP:"));
  ASSERT_NE(balanco, nullptr);
  EXPECT_EQ(balanco->situacao, SituacaoRegra::ComAchados);
  ASSERT_EQ(balanco->achados.size(), 1) << r.texto().toStdString();
  EXPECT_TRUE(balanco->achados[0].registros.contains(QStringLiteral("EMPENHO.TXT linha %1").arg(alvo + 1)));
  // The frame and the other files' rules are untouched by the edit.
  for (const ResultadoRegra& regra : r.regras) {
    if (&regra != estagios && &regra != balanco) {
      EXPECT_NE(regra.situacao, SituacaoRegra::ComAchados) << regra.nome.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dezembro, ConferenciaDemo,
                         ::testing::Values(Escopo{kPorEntidade, QStringLiteral("1")},
                                           Escopo{kPorGrupo, QStringLiteral("1")}),
                         [](const auto& info) {
                           return info.param.geraPor == kPorGrupo ? std::string("Grupo")
                                                                  : std::string("Prefeitura");
                         });
