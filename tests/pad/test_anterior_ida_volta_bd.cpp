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
#include "support/ArquivoPADLido.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <array>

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

  static QStringList dados(const QString& pasta, const QString& nome, int largura) {
    const ArquivoPADLido a = ArquivoPADLido::ler(pasta + QLatin1Char('/') + nome);
    EXPECT_TRUE(a.existe) << nome.toStdString();
    EXPECT_TRUE(a.problemas.isEmpty()) << nome.toStdString();
    if (largura > 0) {
      for (const QString& l : a.dados)
        EXPECT_EQ(l.size(), largura) << nome.toStdString() << ": " << l.toStdString();
    }
    return a.dados;
  }
  QStringList anterior(const QString& nome) const { return dados(anterior_, nome, 0); }
  QStringList novo(const QString& nome, int largura) const { return dados(novaPasta_.path(), nome, largura); }

  QString anterior_;

 private:
  QTemporaryDir novaPasta_;
};

QStringList ordenadas(QStringList l) {
  l.sort();
  return l;
}

qint64 s(const QString& linha, int posicao, int largura) {
  const auto v = centavosSinalizados(linha, posicao, largura);
  EXPECT_TRUE(v.has_value()) << linha.toStdString() << " @" << posicao;
  return v.value_or(0);
}

TEST_F(IdaEVolta, ArquivosDoAnoAnteriorReescritos) {
  idaEVolta();
  if (HasFatalFailure()) return;

  // BREC_ANT is the BAL_REC line with positions 231-243 (the updated estimate) and 244-247
  // dropped, zeros at 231-234 and the source and complement (248-255) at 235-242.
  QStringList brec;
  for (const QString& l : anterior(QStringLiteral("BAL_REC.TXT")))
    brec << l.left(230) + QStringLiteral("0000") + l.mid(247, 8);
  ASSERT_FALSE(brec.isEmpty());
  EXPECT_EQ(ordenadas(novo(QStringLiteral("BREC_ANT.TXT"), 242)), ordenadas(brec));

  // REC_ANT is the RECEITA line up to the months (1-180), CARACPEC and the linked resource
  // (253-259), zeros, the source and complement (264-271).
  QStringList rec;
  for (const QString& l : anterior(QStringLiteral("RECEITA.TXT")))
    rec << l.left(180) + l.mid(252, 7) + QStringLiteral("0000") + l.mid(263, 8);
  ASSERT_FALSE(rec.isEmpty());
  EXPECT_EQ(ordenadas(novo(QStringLiteral("REC_ANT.TXT"), 199)), ordenadas(rec));

  // BRUB_ANT: per bimester, the committed amounts of all its lines add up to the signed
  // commitments of last year (number from 48 starting with 2025) of that bimester in
  // EMPENHO (month at 60-61, amount 66-78, sign 79). S11 keeps the rightmost 11 digits,
  // which the fixture's commitment of 23,456,789,012.34 exceeds: compared modulo 10^11.
  std::array<qint64, 6> empenhado{}, brub{};
  for (const QString& l : anterior(QStringLiteral("EMPENHO.TXT"))) {
    if (l.mid(47, 4) != u"2025") continue;
    const int mes = l.mid(59, 2).toInt();
    ASSERT_TRUE(mes >= 1 && mes <= 12) << l.toStdString();
    empenhado[size_t((mes - 1) / 2)] += centavosDaLinha(l, 66, 13, 79).value_or(0);
  }
  const QStringList rub = novo(QStringLiteral("BRUB_ANT.TXT"), 250);
  ASSERT_FALSE(rub.isEmpty());
  for (const QString& l : rub)
    for (int b = 0; b < 6; ++b) brub[size_t(b)] += s(l, 41 + 11 * b, 11);
  constexpr qint64 k11 = 100000000000;
  for (size_t b = 0; b < 6; ++b) {
    EXPECT_EQ((brub[b] % k11 + k11) % k11, (empenhado[b] % k11 + k11) % k11) << "bimestre " << b + 1;
  }
  EXPECT_NE(empenhado[0], 0);

  // BVER_ANT: a BVER_ENC line alone on its account and unit comes back as its first 257
  // characters; lines of one account and unit that differ in source are one row, with
  // the movements summed. Lines with six zero amounts are not kept.
  QMap<QString, QStringList> porChave;
  for (const QString& l : anterior(QStringLiteral("BVER_ENC.TXT"))) {
    bool zerada = true;
    for (int i = 0; i < 6; ++i) zerada = zerada && l.mid(24 + 13 * i, 13) == QString(13, u'0');
    if (!zerada) porChave[l.left(24)] << l;
  }
  const QStringList ver = novo(QStringLiteral("BVER_ANT.TXT"), 257);
  EXPECT_EQ(ver.size(), porChave.size());
  QMap<QString, QString> verPorChave;
  for (const QString& l : ver) verPorChave[l.left(24)] = l;
  for (auto it = porChave.cbegin(); it != porChave.cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    ASSERT_TRUE(verPorChave.contains(it.key()));
    const QString& l = verPorChave[it.key()];
    if (it.value().size() == 1) {
      EXPECT_EQ(l, it.value().first().left(257));
      continue;
    }
    qint64 debito = 0, credito = 0;
    for (const QString& e : it.value()) {
      debito += s(e, 51, 13);
      credito += s(e, 64, 13);
    }
    EXPECT_EQ(s(l, 51, 13), debito);
    EXPECT_EQ(s(l, 64, 13), credito);
  }

  // BVMOVANT: the year's file of option 1 comes back line for line; per account and unit
  // its six bimesters add up to BVER_ANT's movement (the closing entries of 31 December
  // are in bimester 6 and in BVER_ENC alike).
  const QStringList ano = anterior(QStringLiteral("BVMOVANT_2025.TXT"));
  ASSERT_FALSE(ano.isEmpty());
  EXPECT_EQ(ordenadas(novo(QStringLiteral("BVMOVANT.TXT"), 180)), ordenadas(ano));
  for (const QString& l : ano) {
    SCOPED_TRACE(l.left(24).toStdString());
    qint64 debito = 0, credito = 0;
    for (int b = 0; b < 6; ++b) {
      debito += s(l, 25 + 26 * b, 13);
      credito += s(l, 38 + 26 * b, 13);
    }
    if (!verPorChave.contains(l.left(24))) {
      EXPECT_EQ(debito, 0);
      EXPECT_EQ(credito, 0);
      continue;
    }
    EXPECT_EQ(debito, s(verPorChave[l.left(24)], 51, 13));
    EXPECT_EQ(credito, s(verPorChave[l.left(24)], 64, 13));
  }
}

}  // namespace
