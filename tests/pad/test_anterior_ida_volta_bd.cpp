// Last year's files as this module writes them, imported back as the previous year's
// figures, then written again as the previous-period files: December of 2025 for entity 1
// (revenue, expenditure and ledger fixtures together) imported as if the exercise were
// 2026. The relations checked hold between whole files, whatever the fixtures hold.

#include "pad/DespesaTeste.h"
#include "pad/EscritoresAnterior.h"
#include "pad/EscritoresDespesa.h"
#include "pad/EscritoresRazao.h"
#include "pad/EscritoresReceita.h"
#include "pad/ImportacaoAuxiliar.h"
#include "support/RelacoesAnterior.h"

#include <QTemporaryDir>

using namespace mavik;
using namespace mavik::teste;

namespace {

class IdaEVolta : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    ctx.definirPeriodo(2025, 12);
    ctx.CodGrpEnt = 1;
    ctx.ImpArqAntTabela = true;
    for (const char* f : {"pad_despesa_empenho.sql", "pad_despesa_liquidacao.sql",
                          "pad_despesa_pagamento.sql", "pad_receita.sql", "pad_razao.sql"})
      banco().carregarFixture(QString::fromLatin1(f));
    ASSERT_TRUE(novaPasta_.isValid());
  }

  // Writes last year's files, imports them for entity 1 of 2026, and writes the five
  // previous-period files into a folder of their own.
  void idaEVolta() {
    ExecucaoPAD ex{ctx, conexao(), parametros, erros};
    for (EscritorPAD e : {BAL_REC, RECEITA, EMPENHO, LIQUIDAC, PAGAMENT, BVER_ENC}) e(ex);
    BVMOVANT(ex, 1);
    anterior_ = ctx.CaminhoTXT;

    DonoImportacao dono;
    dono.codigo = 1;
    dono.cnpj = ctx.CNPJ;
    dono.exercicio = 2026;
    dono.tipoEntidade = 1;
    dono.descricao = QStringLiteral("a entidade = 1 - PREFEITURA MUNICIPAL DE TESTE");
    const ResultadoImportacao r =
        importarAnterior(conexao(), dono, anterior_,
                         {QStringLiteral("BREC_ANT"), QStringLiteral("REC_ANT"), QStringLiteral("BRUB_ANT"),
                          QStringLiteral("BVER_ANT"), QStringLiteral("BVMOVANT")});
    ASSERT_TRUE(r.ok) << r.mensagens.join(u'\n').toStdString();

    ctx.CaminhoTXT = novaPasta_.path();
    for (EscritorPAD e : {BREC_ANT, REC_ANT, BRUB_ANT, BVER_ANT, BVMOVANT_ANTERIOR}) e(ex);
  }

  QString anterior_;
  QTemporaryDir novaPasta_;
};

TEST_F(IdaEVolta, ArquivosDoAnoAnteriorReescritos) {
  idaEVolta();
  if (HasFatalFailure()) return;

  conferirArquivosAnteriores(anterior_, novaPasta_.path(), 2025, erros);
  // The fixture's commitment of 23,456,789,012.34 (as EMPENHO carries it) is beyond S11:
  // its budget line is logged, not written.
  int alemDoCampo = 0;
  for (const ErroPAD& e : erros.entradas()) alemDoCampo += e.SEQ.trimmed() == u"BRUB_01" ? 1 : 0;
  EXPECT_EQ(alemDoCampo, 1);
}

}  // namespace
