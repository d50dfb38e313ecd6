#include "support/RelacoesAnterior.h"

#include "support/ArquivoPADLido.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QStringList>
#include <array>

namespace mavik::teste {
namespace {

QStringList dados(const QString& pasta, const QString& nome, int largura) {
  const ArquivoPADLido a = ArquivoPADLido::ler(pasta + QLatin1Char('/') + nome);
  EXPECT_TRUE(a.existe) << nome.toStdString();
  EXPECT_TRUE(a.problemas.isEmpty()) << nome.toStdString();
  if (largura > 0) {
    for (const QString& l : a.dados)
      EXPECT_EQ(l.size(), largura) << nome.toStdString() << ": " << l.toStdString();
  }
  return a.dados;
}

QStringList ordenadas(QStringList l) {
  l.sort();
  return l;
}

qint64 s(const QString& linha, int posicao, int largura) {
  const auto v = centavosSinalizados(linha, posicao, largura);
  EXPECT_TRUE(v.has_value()) << linha.toStdString() << " @" << posicao;
  return v.value_or(0);
}

// A budget line: organ to programme (1-13), project (last four digits), the expense class's
// twelve digits and the resource. In BRUB_ANT the class follows a "0" at 23; in EMPENHO
// it starts at 23, or at 25 when the first line has "000" at 22-24 (as the import reads it).
QString dotacao(const QString& l, int inicioClasse) {
  return l.left(13) + l.mid(17, 4) + l.mid(inicioClasse - 1, 12) + l.mid(36, 4);
}

// Whether S11 holds the amount in cents: 11 digits, or 10 after a minus.
bool cabeS11(qint64 c) { return c >= 0 ? c < 100000000000 : -c < 10000000000; }

}  // namespace

void conferirArquivosAnteriores(const QString& anterior, const QString& novo, int anoAnterior,
                                const LogErrosPAD& erros) {
  // BREC_ANT is the BAL_REC line with positions 231-243 (the updated estimate) and 244-247
  // dropped, zeros at 231-234 and the source and complement (248-255) at 235-242.
  QStringList brec;
  for (const QString& l : dados(anterior, QStringLiteral("BAL_REC.TXT"), 0))
    brec << l.left(230) + QStringLiteral("0000") + l.mid(247, 8);
  EXPECT_FALSE(brec.isEmpty());
  EXPECT_EQ(ordenadas(dados(novo, QStringLiteral("BREC_ANT.TXT"), 242)), ordenadas(brec));

  // REC_ANT is the RECEITA line up to the months (1-180), CARACPEC and the linked resource
  // (253-259), zeros, the source and complement (264-271).
  QStringList rec;
  for (const QString& l : dados(anterior, QStringLiteral("RECEITA.TXT"), 0))
    rec << l.left(180) + l.mid(252, 7) + QStringLiteral("0000") + l.mid(263, 8);
  EXPECT_FALSE(rec.isEmpty());
  EXPECT_EQ(ordenadas(dados(novo, QStringLiteral("REC_ANT.TXT"), 199)), ordenadas(rec));

  // BRUB_ANT: per budget line and bimester, the committed amounts of its lines add up to
  // the signed commitments of last year (number from 48 starting with the year) of that
  // bimester in EMPENHO (month at 60-61, amount 66-78, sign 79). A budget line with a sum
  // that S11 cannot hold has no line and an entry in the log instead.
  const QString ano = QString::number(anoAnterior);
  QMap<QString, std::array<qint64, 6>> empenhado, brub;
  const QStringList empenhos = dados(anterior, QStringLiteral("EMPENHO.TXT"), 0);
  const int classeEmpenho = !empenhos.isEmpty() && empenhos.first().mid(21, 3) == u"000" ? 25 : 23;
  for (const QString& l : empenhos) {
    if (l.mid(47, 4) != ano) continue;
    const int mes = l.mid(59, 2).toInt();
    EXPECT_TRUE(mes >= 1 && mes <= 12) << l.toStdString();
    if (mes < 1 || mes > 12) continue;
    empenhado[dotacao(l, classeEmpenho)][size_t((mes - 1) / 2)] += centavosDaLinha(l, 66, 13, 79).value_or(0);
  }
  EXPECT_FALSE(empenhado.isEmpty());
  for (const QString& l : dados(novo, QStringLiteral("BRUB_ANT.TXT"), 250))
    for (int b = 0; b < 6; ++b) brub[dotacao(l, 23)][size_t(b)] += s(l, 41 + 11 * b, 11);
  for (auto it = brub.cbegin(); it != brub.cend(); ++it)
    EXPECT_TRUE(empenhado.contains(it.key())) << "dotação sem empenho: " << it.key().toStdString();
  for (auto it = empenhado.cbegin(); it != empenhado.cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    bool cabe = true;
    for (qint64 c : it.value()) cabe = cabe && cabeS11(c);
    if (cabe) {
      for (size_t b = 0; b < 6; ++b)
        EXPECT_EQ(brub.value(it.key())[b], it.value()[b]) << "bimestre " << b + 1;
      continue;
    }
    EXPECT_FALSE(brub.contains(it.key()));
    bool registrado = false;
    for (const ErroPAD& e : erros.entradas())
      registrado = registrado || (e.SEQ.trimmed() == u"BRUB_01" && e.ID.contains(it.key().left(13)));
    EXPECT_TRUE(registrado);
  }

  // BVER_ANT: a BVER_ENC line alone on its account and unit comes back as its first 257
  // characters; lines of one account and unit that differ in source are one row, with
  // the movements summed. Lines with six zero amounts are not kept.
  QMap<QString, QStringList> porChave;
  for (const QString& l : dados(anterior, QStringLiteral("BVER_ENC.TXT"), 0)) {
    bool zerada = true;
    for (int i = 0; i < 6; ++i) zerada = zerada && l.mid(24 + 13 * i, 13) == QString(13, u'0');
    if (!zerada) porChave[l.left(24)] << l;
  }
  const QStringList ver = dados(novo, QStringLiteral("BVER_ANT.TXT"), 257);
  EXPECT_EQ(ver.size(), porChave.size());
  QMap<QString, QString> verPorChave;
  for (const QString& l : ver) verPorChave[l.left(24)] = l;
  for (auto it = porChave.cbegin(); it != porChave.cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    if (!verPorChave.contains(it.key())) {
      ADD_FAILURE() << "sem linha no BVER_ANT";
      continue;
    }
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
  const QStringList movimento =
      dados(anterior, QStringLiteral("BVMOVANT_") + ano + QStringLiteral(".TXT"), 0);
  EXPECT_FALSE(movimento.isEmpty());
  EXPECT_EQ(ordenadas(dados(novo, QStringLiteral("BVMOVANT.TXT"), 180)), ordenadas(movimento));
  for (const QString& l : movimento) {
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

}  // namespace mavik::teste
