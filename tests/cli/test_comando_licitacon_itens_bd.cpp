// The command line's LicitaCon run of the demo's city hall, as a separate process: the
// lot, item and proposal files are written, every item's lot is a line of LOTE, every
// lot and item a proposal names is a line of LOTE and ITEM, and the rate auction raises
// its unit values by the rate.
#include "GeradorDemo.h"
#include "support/ImpressaoQString.h"
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <algorithm>

using namespace mavik;

namespace {

// The detail lines of a file, each split into its fields; the header's count checked.
QList<QStringList> registros(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "ausente: " << arquivo.toStdString();
    return {};
  }
  const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
  EXPECT_EQ(linhas.first().split(QLatin1Char('|')).last().toInt(), linhas.size() - 1)
      << arquivo.toStdString();
  QList<QStringList> r;
  for (const QString& l : linhas.mid(1)) r << l.split(QLatin1Char('|'));
  return r;
}

// The procurement (number, year, modality) and the given fields, as one key.
QString chave(const QStringList& campos, std::initializer_list<int> outros) {
  QStringList k = campos.mid(0, 3);
  for (const int i : outros) k << campos.value(i);
  return k.join(QLatin1Char('|'));
}

}  // namespace

TEST(ComandoLicitaconItens, LotesItensEPropostasDaPrefeituraSeReferem) {
  teste::DemoParaPrograma municipio;
  QDir pasta(municipio.pasta());
  QDir().mkpath(pasta.filePath(QStringLiteral("appdata")));
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("APPDATA"), pasta.filePath(QStringLiteral("appdata")));
  p.setProcessEnvironment(ambiente);
  p.setWorkingDirectory(pasta.path());
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")),
          {QStringLiteral("--config"), municipio.demo().klovIni, QStringLiteral("licitacon"),
           QStringLiteral("--data"), QStringLiteral("31/12/2025"), QStringLiteral("--entidade"),
           QStringLiteral("1")});
  p.waitForFinished(-1);
  const QString texto = QString::fromUtf8(p.readAll());
  ASSERT_EQ(p.exitCode(), 0) << texto.toStdString();
  const QDir saida(pasta.filePath(QStringLiteral("demo/saida/LICITACON")));

  const QList<QStringList> lotes = registros(saida.filePath(QStringLiteral("LOTE.TXT")));
  const QList<QStringList> itens = registros(saida.filePath(QStringLiteral("ITEM.TXT")));
  const QList<QStringList> propostas = registros(saida.filePath(QStringLiteral("PROPOSTA.TXT")));
  const QList<QStringList> lotesProp = registros(saida.filePath(QStringLiteral("LOTE_PROP.TXT")));
  const QList<QStringList> itensProp = registros(saida.filePath(QStringLiteral("ITEM_PROP.TXT")));

  QSet<QString> chavesLote, chavesItem;
  for (const QStringList& l : lotes) {
    ASSERT_EQ(l.size(), 15);
    chavesLote << chave(l, {3});
  }
  for (const QStringList& i : itens) {
    ASSERT_EQ(i.size(), 31);
    EXPECT_TRUE(chavesLote.contains(chave(i, {3}))) << i.join(QLatin1Char('|')).toStdString();
    chavesItem << chave(i, {3, 4});
  }
  for (const QStringList& l : lotesProp) {
    ASSERT_EQ(l.size(), 13);
    EXPECT_TRUE(chavesLote.contains(chave(l, {5}))) << l.join(QLatin1Char('|')).toStdString();
  }
  for (const QStringList& i : itensProp) {
    ASSERT_EQ(i.size(), 17);
    EXPECT_TRUE(chavesItem.contains(chave(i, {5, 6}))) << i.join(QLatin1Char('|')).toStdString();
  }
  for (const QStringList& pr : propostas) ASSERT_EQ(pr.size(), 12);

  // Of the demo's procurements 7201 to 7206: 7201 one lot, 7202 three (one deserted, one failed),
  // 7203 three items, 7204 two, 7205 one, 7206 one.
  auto deste = [](const QList<QStringList>& linhas) {
    return std::count_if(linhas.cbegin(), linhas.cend(), [](const QStringList& l) {
      const int nr = l.first().toInt();
      return nr >= 7201 && nr <= 7206;
    });
  };
  EXPECT_EQ(deste(lotes), 11);
  // 7202's awarded items of lot 1 and the failed lot 3, 7201 and 7205 one line each,
  // 7203, 7204 and 7206 one per item.
  EXPECT_EQ(deste(itens), 11);
  // The replaced bidder and the bidder disqualified in the global judgement are absent;
  // the direct purchase has no proposals.
  QSet<QString> licitantes7202;
  for (const QStringList& pr : propostas)
    if (pr.first() == u"7202") licitantes7202 << pr.at(4);
  EXPECT_EQ(licitantes7202.size(), 3);
  EXPECT_FALSE(licitantes7202.contains(QStringLiteral("72006000000100")));
  // Fuel at 3,50 % over the final 6,19: 6,19 x 1,035 = 6,40665, written 6,41.
  bool achou = false;
  for (const QStringList& i : itensProp)
    if (i.first() == u"7204" && i.at(6) == u"1") {
      achou = true;
      EXPECT_EQ(i.mid(10),
                (QStringList{QStringLiteral("6,41"), QStringLiteral("61900,00"), QString(), QString(),
                             QStringLiteral("C"), QStringLiteral("3,50"), QStringLiteral("H")}));
    }
  EXPECT_TRUE(achou);
}
