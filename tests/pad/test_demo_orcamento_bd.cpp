// The demo municipality's budget through the PAD run: December for the city hall and the
// group with the expenditure files, the balance and decree files and the trial balance.
// The balance's execution per allocation agrees with the commitment, liquidation and
// payment files; its alteration columns with the decree file and with the ledger's
// budget accounts; no commitment of any year shows more liquidated than committed or
// more paid than liquidated, and the liquidations of last year's commitments are this
// year's, of the unprocessed ones. Then the demo's budget as the tables hold it: decrees
// with laws, every kind of alteration, supplements wherever the commitments need them.
#include "app/EscolhaEntidade.h"
#include "app/texto/Valor.h"
#include "pad/TdmPAD.h"
#include "support/ArquivoPADLido.h"
#include "support/DemoTeste.h"
#include "support/LinhasConsulta.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QSqlQuery>
#include <array>

using namespace mavik;
using mavik::teste::ArquivoPADLido;
using mavik::teste::DemoTeste;

namespace {

DemoTeste* municipio = nullptr;

::testing::Environment* const ambiente =
    ::testing::AddGlobalTestEnvironment(new teste::AmbienteDemo(municipio));

// Unsigned digits of a field (1-based position); -1 when not digits.
qint64 digitos(const QString& linha, int posicao, int tamanho) {
  qint64 v = 0;
  for (const QChar c : linha.mid(posicao - 1, tamanho)) {
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}
// A signed amount field: its digits and the sign at `posicaoSinal`.
qint64 comSinal(const QString& linha, int posicao, int posicaoSinal) {
  const qint64 v = digitos(linha, posicao, 13);
  return linha.at(posicaoSinal - 1) == u'-' ? -v : v;
}

struct Execucao {
  qint64 empenhado = 0, liquidado = 0, pago = 0;
  bool operator==(const Execucao&) const = default;
};

struct Escopo {
  const char* nome;
  QString geraPor;
  QString codigo;
};

class DemoOrcamentoDezembro : public ::testing::TestWithParam<Escopo> {
 protected:
  void SetUp() override { ASSERT_NE(municipio, nullptr); }

  // The December run of the five files; every file read back with its frame checked and
  // every record of its layout's width.
  QMap<QString, QStringList> gerar() {
    const Escopo& e = GetParam();
    SelecaoPAD s;
    s.mes = 12;
    s.geraPor = e.geraPor;
    (e.geraPor == kPorGrupo ? s.codGrupo : s.codEntidade) = e.codigo;
    const std::array<std::pair<const char*, int>, 6> arquivos{{{"EMPENHO", 741},
                                                               {"LIQUIDAC", 709},
                                                               {"PAGAMENT", 673},
                                                               {"BAL_DESP", 264},
                                                               {"DECRETO", 143},
                                                               {"BAL_VER", 277}}};
    for (const auto& [nome, largura] : arquivos) s.marcados.insert(QLatin1String(nome));
    QStringList memo;
    municipio->pad().lerParametrosGerais();
    const ResultadoPAD r = municipio->pad().GerarArquivos(s, memo);
    EXPECT_EQ(r, ResultadoPAD::Sucesso) << memo.join(u'\n').toStdString();
    QMap<QString, QStringList> dados;
    for (const auto& [nome, largura] : arquivos) {
      const ArquivoPADLido a = ArquivoPADLido::ler(municipio->pad().ctx.CaminhoTXT + QLatin1Char('/') +
                                                   QLatin1String(nome) + QStringLiteral(".TXT"));
      EXPECT_TRUE(a.existe) << nome;
      EXPECT_TRUE(a.problemas.isEmpty()) << nome;
      EXPECT_EQ(a.finalizador, QStringLiteral("FINALIZADOR%1").arg(a.dados.size(), 10, 10, QLatin1Char('0')));
      EXPECT_FALSE(a.dados.isEmpty()) << nome;
      int ruins = 0;
      for (const QString& l : a.dados)
        if (l.size() != largura && ++ruins <= 3)
          ADD_FAILURE() << nome << ": linha de " << l.size() << " caracteres";
      dados.insert(QLatin1String(nome), a.dados);
    }
    return dados;
  }
};

// Classification (organ to action) and element of a commitment line, its source, and
// its number with the year at characters 4-7.
QString chaveEmpenho(const QString& l) { return l.left(21) + l.mid(22, 6) + l.mid(729, 4); }
QString chaveBalanco(const QString& l) { return l.left(21) + l.mid(21, 6) + l.mid(256, 4); }

TEST_P(DemoOrcamentoDezembro, BalancoConfereComOsArquivosDaExecucaoEComOsDecretos) {
  const QMap<QString, QStringList> dados = gerar();
  ASSERT_FALSE(HasFailure());

  // Execution of the year's commitments from their own files, per allocation key and per
  // commitment number.
  QMap<QString, QString> chaveDoEmpenho;
  QMap<QString, Execucao> porChave, porEmpenho;
  for (const QString& l : dados[QStringLiteral("EMPENHO")]) {
    const QString numero = l.mid(44, 13);
    if (numero.mid(3, 4) != u"2025") continue;
    const QString chave = chaveEmpenho(l);
    EXPECT_EQ(chaveDoEmpenho.value(numero, chave), chave)
        << "empenho em duas dotações: " << numero.toStdString();
    chaveDoEmpenho.insert(numero, chave);
    const qint64 v = comSinal(l, 66, 79);
    porChave[chave].empenhado += v;
    porEmpenho[numero].empenhado += v;
  }
  for (const QString& l : dados[QStringLiteral("LIQUIDAC")]) {
    const QString numero = l.left(13);
    if (numero.mid(3, 4) != u"2025") continue;
    ASSERT_TRUE(chaveDoEmpenho.contains(numero)) << numero.toStdString();
    const qint64 v = comSinal(l, 42, 55);
    porChave[chaveDoEmpenho[numero]].liquidado += v;
    porEmpenho[numero].liquidado += v;
  }
  for (const QString& l : dados[QStringLiteral("PAGAMENT")]) {
    const QString numero = l.left(13);
    if (numero.mid(3, 4) != u"2025") continue;
    ASSERT_TRUE(chaveDoEmpenho.contains(numero)) << numero.toStdString();
    const qint64 v = comSinal(l, 42, 55);
    porChave[chaveDoEmpenho[numero]].pago += v;
    porEmpenho[numero].pago += v;
  }
  ASSERT_FALSE(porEmpenho.isEmpty());

  // Nothing liquidated beyond the commitment, nothing paid beyond the liquidation.
  int excessos = 0;
  for (auto it = porEmpenho.cbegin(); it != porEmpenho.cend(); ++it)
    if ((it->liquidado > it->empenhado || it->pago > it->liquidado) && ++excessos <= 5)
      ADD_FAILURE() << "empenho " << it.key().toStdString() << ": empenhado " << it->empenhado
                    << ", liquidado " << it->liquidado << ", pago " << it->pago;
  EXPECT_EQ(excessos, 0);

  // Last year's commitments in the same files: LIQUIDAC has this year's liquidations of the
  // unprocessed ones (3211) and nothing dated last year; per commitment nothing is
  // liquidated beyond what was carried over, and an unprocessed one is paid no more than
  // liquidated this year, a processed one (3212) no more than carried over.
  QMap<QString, Execucao> anteriores;
  for (const QString& l : dados[QStringLiteral("EMPENHO")])
    if (l.mid(47, 4) != u"2025") anteriores[l.mid(44, 13)].empenhado += comSinal(l, 66, 79);
  qint64 liquidadoAnterior = 0;
  for (const QString& l : dados[QStringLiteral("LIQUIDAC")]) {
    EXPECT_EQ(l.mid(37, 4), QStringLiteral("2025"))
        << "liquidação de outro ano: " << l.left(41).toStdString();
    if (l.mid(3, 4) == u"2025") continue;
    ASSERT_TRUE(anteriores.contains(l.left(13))) << l.left(13).toStdString();
    anteriores[l.left(13)].liquidado += comSinal(l, 42, 55);
    liquidadoAnterior += comSinal(l, 42, 55);
  }
  for (const QString& l : dados[QStringLiteral("PAGAMENT")])
    if (l.mid(3, 4) != u"2025") {
      ASSERT_TRUE(anteriores.contains(l.left(13))) << l.left(13).toStdString();
      anteriores[l.left(13)].pago += comSinal(l, 42, 55);
    }
  // What the tables say was liquidated this year on the unprocessed lines of the scope.
  const QString escopo = GetParam().geraPor == kPorGrupo
                             ? QStringLiteral("(SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = 1)")
                             : QStringLiteral("(1)");
  QSet<QString> naoProcessados;
  for (const QString& l : teste::linhasDaConsulta(
           municipio->conexao(),
           QStringLiteral("SELECT E.ANO_RESTO, E.NEMPG FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                          "WHERE D.EXTRA = 'S' AND D.BALCO STARTING '3211' AND D.EMPRESA IN %1")
               .arg(escopo))) {
    const QStringList c = l.split(u'|');
    naoProcessados.insert(c[0] + QStringLiteral("%1").arg(c[1].toInt(), 6, 10, QLatin1Char('0')));
  }
  ASSERT_FALSE(anteriores.isEmpty());
  ASSERT_FALSE(naoProcessados.isEmpty());
  int processados = 0;
  for (auto it = anteriores.cbegin(); it != anteriores.cend(); ++it) {
    const bool naoProcessado = naoProcessados.contains(it.key().mid(3, 10));
    processados += !naoProcessado;
    const bool excede = it->liquidado > it->empenhado || it->pago > it->empenhado ||
                        (naoProcessado ? it->pago > it->liquidado : it->liquidado != 0);
    if (excede && ++excessos <= 5)
      ADD_FAILURE() << "empenho " << it.key().toStdString() << ": empenhado " << it->empenhado
                    << ", liquidado " << it->liquidado << ", pago " << it->pago;
  }
  EXPECT_EQ(excessos, 0);
  EXPECT_GT(processados, 0);
  EXPECT_GT(liquidadoAnterior, 0);
  EXPECT_EQ(liquidadoAnterior,
            teste::linhasDaConsulta(
                municipio->conexao(),
                QStringLiteral("SELECT CAST(SUM(IIF(L.ESTORNO = 'S', -L.VALOR, L.VALOR)) * 100 AS BIGINT) "
                               "FROM DESSUB L JOIN DESPES E ON E.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = "
                               "E.FICHA WHERE D.EXTRA = 'S' AND D.BALCO STARTING '3211' AND D.EMPRESA IN %1 "
                               "AND L.DATAE BETWEEN '01.01.2025' AND '31.12.2025'")
                    .arg(escopo))
                .value(0)
                .toLongLong());

  // One balance line per key, whose execution is the files' (zero where they have none).
  QMap<QString, Execucao> doBalanco;
  qint64 colunas[7] =
      {};  // SUPLPOSITIVO, ESPECIAL, EXTRA, NEGATIVO, TRANSFERENCIA, TRANSPOSICAO, REMANEJAMENTO
  const int posicoes[7] = {58, 71, 84, 97, 218, 231, 244};
  for (const QString& l : dados[QStringLiteral("BAL_DESP")]) {
    const QString chave = chaveBalanco(l);
    EXPECT_FALSE(doBalanco.contains(chave)) << "dotação repetida: " << chave.toStdString();
    doBalanco.insert(chave, {digitos(l, 136, 13), digitos(l, 149, 13), digitos(l, 162, 13)});
    for (int i = 0; i < 7; ++i) colunas[i] += digitos(l, posicoes[i], 13);
  }
  for (auto it = doBalanco.cbegin(); it != doBalanco.cend(); ++it)
    EXPECT_EQ(*it, porChave.value(it.key())) << "dotação " << it.key().toStdString();
  for (auto it = porChave.cbegin(); it != porChave.cend(); ++it)
    EXPECT_TRUE(doBalanco.contains(it.key())) << "sem linha no balanço: " << it.key().toStdString();

  // The decree file's amounts, by kind of row: credits of ordinary lines (cancellations
  // with "-"), of special and of extraordinary lines; every debit; the three kinds of
  // reallocation.
  qint64 decretos[7] = {};
  for (const QString& l : dados[QStringLiteral("DECRETO")]) {
    const QChar tipo = l.at(82), alteracao = l.at(84);
    const qint64 credito = l.at(56) == u'-' ? -digitos(l, 58, 12) : digitos(l, 57, 13);
    if (alteracao == u'0') {
      if (tipo == u'1') decretos[0] += credito;
      if (tipo == u'2') decretos[1] += credito;
      if (tipo == u'3') decretos[2] += credito;
    } else {
      EXPECT_EQ(tipo, u'0');
      decretos[3 + alteracao.digitValue()] += digitos(l, 86, 13);
    }
    decretos[3] += digitos(l, 70, 13);
    EXPECT_NE(l.left(20).trimmed(), QStringLiteral("0000")) << "decreto sem lei: " << l.toStdString();
  }
  for (int i = 0; i < 7; ++i) EXPECT_EQ(colunas[i], decretos[i]) << "coluna " << i;
  EXPECT_GT(decretos[0], 0);
  EXPECT_GT(decretos[3], 0);
  for (int i = 4; i < 7; ++i) EXPECT_GT(decretos[i], 0) << "coluna " << i;
  if (GetParam().codigo == u"1") {
    EXPECT_GT(decretos[1], 0);
    EXPECT_GT(decretos[2], 0);
  }

  // The ledger posts exactly what the balance reports: the trial balance's analytic lines
  // per account (debits and credits of the year, closing balance as debit less credit).
  struct Conta {
    qint64 debito = 0, credito = 0, saldo = 0;
  };
  QMap<QString, Conta> razao;
  for (const QString& l : dados[QStringLiteral("BAL_VER")]) {
    if (l.at(250) != u'A') continue;
    Conta& c = razao[QString::number(l.left(20).toLongLong())];
    c.debito += digitos(l, 51, 13);
    c.credito += digitos(l, 64, 13);
    c.saldo += digitos(l, 77, 13) - digitos(l, 90, 13);
  }
  qint64 dotacao = 0;
  Execucao execucao;
  for (const QString& l : dados[QStringLiteral("BAL_DESP")]) {
    dotacao += digitos(l, 32, 13);
    execucao.empenhado += digitos(l, 136, 13);
    execucao.liquidado += digitos(l, 149, 13);
    execucao.pago += digitos(l, 162, 13);
  }
  const auto r = [&razao](const char* conta) { return razao.value(QLatin1String(conta)); };
  EXPECT_GT(dotacao, 0);
  EXPECT_EQ(r("5221101000000").debito, dotacao);
  EXPECT_EQ(r("5221201000000").debito - r("5221201000000").credito, colunas[0]);
  EXPECT_EQ(r("5221202000000").debito + r("5221203000000").debito, colunas[1]);
  EXPECT_EQ(r("5221204000000").debito, colunas[2]);
  EXPECT_EQ(r("5221901000000").credito + r("5221902010000").credito + r("5221902020000").credito +
                r("5221902030000").credito,
            colunas[3]);
  EXPECT_EQ(r("5221902030000").debito, colunas[4]);
  EXPECT_EQ(r("5221902020000").debito, colunas[5]);
  EXPECT_EQ(r("5221902010000").debito, colunas[6]);
  // This year's commitments: committed to liquidate, liquidated to pay, paid.
  EXPECT_EQ(-(r("6221301000000").saldo + r("6221303000000").saldo + r("6221304000000").saldo),
            execucao.empenhado);
  EXPECT_EQ(-(r("6221303000000").saldo + r("6221304000000").saldo), execucao.liquidado);
  EXPECT_EQ(-r("6221304000000").saldo, execucao.pago);
}

INSTANTIATE_TEST_SUITE_P(EntidadeEGrupo, DemoOrcamentoDezembro,
                         ::testing::Values(Escopo{"Entidade1", kPorEntidade, QStringLiteral("1")},
                                           Escopo{"Grupo1", kPorGrupo, QStringLiteral("1")}),
                         [](const ::testing::TestParamInfo<Escopo>& i) { return std::string(i.param.nome); });

// ---- The demo's budget in its tables ----------------------------------------------------

QStringList linhas(const QString& sql) { return teste::linhasDaConsulta(municipio->conexao(), sql); }

TEST(DemoOrcamento, DecretosComLeiEAlteracoesNaDataDoDecreto) {
  ASSERT_NE(municipio, nullptr);
  // 10 to 30 decrees per entity, each with its law passed before it.
  for (const QString& l : linhas(QStringLiteral("SELECT EMPRESA, COUNT(*), SUM(IIF(TRIM(COALESCE(LEI, '')) = "
                                                "'' OR DTLEI IS NULL OR DTLEI > DTLAN, 1, 0)) "
                                                "FROM CADDECRETO GROUP BY EMPRESA"))) {
    const QStringList c = l.split(u'|');
    EXPECT_GE(c[1].toInt(), 10) << l.toStdString();
    EXPECT_LE(c[1].toInt(), 30) << l.toStdString();
    EXPECT_EQ(c[2], QStringLiteral("0")) << l.toStdString();
  }
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(DISTINCT EMPRESA) FROM CADDECRETO")), QStringList{"4"});
  // Every alteration dated as its decree, on a line of its decree's entity; a
  // cancellation names an earlier decree.
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM DESALD A JOIN CADDECRETO B ON B.DECRETO = A.DECRETO "
                                  "JOIN DESDIS D ON D.FICHA = A.FICHA "
                                  "WHERE A.DTLAN <> B.DTLAN OR D.EMPRESA <> B.EMPRESA")),
            QStringList{"0"});
  EXPECT_EQ(
      linhas(QStringLiteral("SELECT COUNT(*) FROM DESALD A JOIN CADDECRETO B ON B.DECRETO = A.DECRETO "
                            "LEFT JOIN CADDECRETO O ON O.DECRETO = A.DECRETO_ORIG "
                            "WHERE A.IE = 3 AND A.VALOR < 0 AND (O.DECRETO IS NULL OR O.DTLAN >= B.DTLAN)")),
      QStringList{"0"});
}

TEST(DemoOrcamento, CadaTipoDeAlteracaoNaPrefeitura) {
  ASSERT_NE(municipio, nullptr);
  // Kind, sign, credit of the line, reallocation kind, reopened balance.
  EXPECT_EQ(
      linhas(QStringLiteral(
          "SELECT DISTINCT A.IE, SIGN(A.VALOR), COALESCE(D.CREDITO, ''), COALESCE(B.TIPOMOV, ''), "
          "A.REAB_SALDO, "
          "TRIM(IIF(A.DECRETO_ORIG IS NULL, 'N', 'S')) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
          "JOIN CADDECRETO B ON B.DECRETO = A.DECRETO WHERE D.EMPRESA = 1 ORDER BY 1, 2, 3, 4, 5, 6")),
      (QStringList{
          "1|-1|||N|N",   // reductions that fund supplements
          "1|1|||N|N",    // supplements by reduction
          "1|1|ES||N|N",  // this year's special credit
          "2|1|||N|N",    // excess revenue
          "2|1|EX||N|N",  // the extraordinary credit
          "3|-1|||N|S",   // cancellation of a surplus supplement, with its decree
          "3|1|||N|N",    // surplus
          "3|1|ES||S|N",  // last year's special credit reopened
          "4|1|||N|N",    // credit operation
          "9|-1||F|N|N", "9|-1||R|N|N", "9|-1||T|N|N",  // the line that gives
          "9|1||F|N|N", "9|1||R|N|N", "9|1||T|N|N",     // the line that receives
      }));
}

// Every budget law line has its appropriation; the credit lines start without one; no
// line commits more than its appropriation and alterations.
TEST(DemoOrcamento, DotacoesESuplementosOndeOsEmpenhosPedem) {
  ASSERT_NE(municipio, nullptr);
  EXPECT_EQ(linhas(QStringLiteral(
                "SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'N' AND CREDITO IS NULL AND DOTAC <= 0")),
            QStringList{"0"});
  EXPECT_EQ(linhas(QStringLiteral("SELECT CREDITO, DOTAC FROM DESDIS WHERE CREDITO IS NOT NULL ORDER BY 1")),
            (QStringList{"ES|0.00", "EX|0.00"}));
  EXPECT_EQ(
      linhas(QStringLiteral("SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND D.ALTDO <> "
                            "(SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A WHERE A.FICHA = D.FICHA)")),
      QStringList{"0"});
  EXPECT_EQ(
      linhas(QStringLiteral("SELECT D.FICHA FROM DESDIS D JOIN DESPES E ON E.FICHA = D.FICHA "
                            "WHERE D.EXTRA = 'N' AND COALESCE(E.REFORCO, 'N') <> 'S' "
                            "GROUP BY D.FICHA, D.DOTAC, D.ALTDO HAVING SUM(E.VADEM) > D.DOTAC + D.ALTDO")),
      QStringList{});
  // Some lines did need a supplement: the commitments passed the budget law's amount.
  EXPECT_NE(linhas(QStringLiteral(
                "SELECT COUNT(*) FROM (SELECT D.FICHA FROM DESDIS D JOIN DESPES E ON E.FICHA = D.FICHA "
                "WHERE D.EXTRA = 'N' AND COALESCE(E.REFORCO, 'N') <> 'S' "
                "GROUP BY D.FICHA, D.DOTAC HAVING SUM(E.VADEM) > D.DOTAC)")),
            QStringList{"0"});
}

// A reinforcement is inside its commitment's amount; an annulment or a reinforcement
// carries its commitment's line and classification.
TEST(DemoOrcamento, ReforcoEAnulacaoDoEmpenho) {
  ASSERT_NE(municipio, nullptr);
  EXPECT_EQ(
      linhas(QStringLiteral(
          "SELECT COUNT(*) FROM DESPES M JOIN DESPES E ON E.NEMPG = M.NEMPG AND E.FICHA = M.FICHA "
          "AND E.PKEMP = (SELECT MIN(X.PKEMP) FROM DESPES X WHERE X.NEMPG = M.NEMPG AND X.FICHA = M.FICHA) "
          "WHERE M.PKEMP <> E.PKEMP AND (COALESCE(M.CATEC, '') <> COALESCE(E.CATEC, '') "
          "OR COALESCE(M.DESDOBRO, '') <> COALESCE(E.DESDOBRO, '') "
          "OR COALESCE(M.SUBDESDOBRO, '') <> COALESCE(E.SUBDESDOBRO, ''))")),
      QStringList{"0"});
  // Each reinforced commitment: its own row at least its reinforcements plus what it
  // was before them (a fifth of the original amount, so the row is six times it).
  const QStringList reforcados = linhas(QStringLiteral(
      "SELECT E.VADEM, SUM(R.VADEM) FROM DESPES R JOIN DESPES E ON E.NEMPG = R.NEMPG AND E.FICHA = R.FICHA "
      "AND COALESCE(E.REFORCO, 'N') <> 'S' AND E.VADEM > 0 WHERE R.REFORCO = 'S' GROUP BY E.PKEMP, E.VADEM"));
  ASSERT_FALSE(reforcados.isEmpty());
  for (const QString& l : reforcados) {
    const QStringList c = l.split(u'|');
    EXPECT_GT(Valor::deTexto(c[0]), Valor::deTexto(c[1]) * 5) << l.toStdString();
  }
}

}  // namespace
