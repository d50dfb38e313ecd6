/*
 * Checks how a supplier search is turned into SQL and which rows it finds, and how a CPF or CNPJ
 * is verified. SqlPesquisaFornecedor builds the text and the bound values from a FiltroFornecedor
 * without touching the database. One test compares that output literally, and the fixture runs it
 * against the suppliers. The document tests need no database.
 */
#include "app/banco/ConexaoFB.h"
#include "mapping/PesquisaFornecedor.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

using namespace mavik;
using mavik::teste::TesteBanco;

namespace {

class PesquisaFornecedorBd : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    banco().carregarFixture(QStringLiteral("cadastro_base.sql"));
  }
  // Adds the ORDER BY that the builder leaves out, since without it the database may return the
  // rows in any order. CODIF is the first column selected, hence value(0).
  QList<int> codigos(const FiltroFornecedor& f) {
    const FiltroSQL sql = SqlPesquisaFornecedor(f);
    QSqlQuery q = conexao().consultar(sql.sql + QStringLiteral(" ORDER BY CODIF"), sql.parametros);
    QList<int> r;
    while (q.next()) r << q.value(0).toInt();
    return r;
  }
};

// An empty text or a tag of 0 means that the condition is left out, so a case names only what it
// searches by.
FiltroFornecedor filtro(const QString& nome, const QString& documento = {}, int tag = 0,
                        const QString& lista = {}) {
  return FiltroFornecedor{nome, documento, tag, lista};
}

}  // namespace

TEST(SqlPesquisaFornecedor, CondicoesNaOrdemComValoresLigados) {
  const QString base =
      QStringLiteral("select CODIF,NOME,INSMF,ENDER,CEPCI,BAIRRO,CEP,TELEF,FAX,CONTATO,EMAIL FROM DESFOR D ");
  EXPECT_EQ(SqlPesquisaFornecedor(filtro({})).sql, base);
  // The semicolon splits the name. The first piece is tied to the beginning, "JO%", and the next
  // may be anywhere, "%SILVA%", both in capitals.
  const FiltroSQL f = SqlPesquisaFornecedor({QStringLiteral("jo;silva"), QStringLiteral("529.982.247-25"),
                                             kTagPessoaFisica, QStringLiteral("CODIF IN (1,4)")});
  EXPECT_EQ(f.sql,
            base + QStringLiteral(" WHERE  (Upper(NOME) like ?) AND  (Upper(NOME) like ?) AND insmf=? AND "
                                  "CODTIP = '02'  AND CODIF IN (1,4)"));
  // The values must stand in the order of the question marks in the text. Name pieces and document
  // are bound; the tag's condition and the caller's list are part of the SQL itself, so the list
  // has to be a valid condition.
  EXPECT_EQ(f.parametros, (QVariantList{QStringLiteral("JO%"), QStringLiteral("%SILVA%"),
                                        QStringLiteral("529.982.247-25")}));
}

TEST_F(PesquisaFornecedorBd, NomeDocumentoTagELista) {
  struct Caso {
    const char* nome;
    FiltroFornecedor filtro;
    QList<int> esperado;
  };
  const std::vector<Caso> casos = {
      {"tudo", filtro({}), {1, 2, 3, 4, 5}},
      {"prefixo", filtro(QStringLiteral("jo")), {1, 4}},
      {"prefixo e palavra em qualquer lugar", filtro(QStringLiteral("jo;silva")), {1, 4}},
      {"palavra no meio", filtro(QStringLiteral(";silva")), {1, 4}},
      {"apostrofo digitado", filtro(QStringLiteral("maria o'b")), {2}},
      {"apostrofo que tenta sair do texto", filtro(QStringLiteral("x' OR '1'='1")), {}},
      // The semicolon splits the pieces: "JOSE SILVA" first, "FILHO" anywhere after.
      {"ponto e virgula", filtro(QStringLiteral("jose silva; filho")), {4}},
      {"ponto e virgula com apostrofo", filtro(QStringLiteral("';drop table desfor")), {}},
      {"documento", filtro({}, QStringLiteral("123.456.789-09")), {4}},
      {"documento com apostrofo", filtro({}, QStringLiteral("1' OR '1'='1")), {}},
      {"pessoa fisica", filtro({}, {}, kTagPessoaFisica), {1, 2, 4, 5}},
      {"lista do chamador", filtro(QStringLiteral("j"), {}, 0, QStringLiteral("CODIF <> 4")), {1}},
  };
  // With ";silva" the first piece is empty and sets no condition, which makes the search match in
  // the middle of a name. Typed quotes stay inside the bound value, so "maria o'b" finds supplier
  // 2.
  for (const Caso& c : casos) EXPECT_EQ(codigos(c.filtro), c.esperado) << c.nome;
  // All five suppliers are still there after the case whose text contains a drop command.
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT COUNT(*) FROM DESFOR")).toInt(), 5);
}

TEST(VerificaDocumento, CpfECnpjComMascara) {
  struct Caso {
    QString digitado;
    bool valido;
    QString texto;
    QString erro;
  };
  const std::vector<Caso> casos = {
      {"", true, "", ""},
      {"52998224725", true, "529.982.247-25", ""},
      {"52998224724", false, "52998224725", "CPF Inválido !!!"},
      {"123", false, "123", "CPF Inválido !!!"},
      {"11222333000181", true, "11.222.333/0001-81", ""},
      {"11222333000180", false, "11222333000180", "CNPJ Inválido !!!"},
      {"112223330001812", false, "112223330001812", "CNPJ Inválido !!!"},
      // Already masked (the field after a search): the digits decide, not the punctuation.
      {"529.982.247-25", true, "529.982.247-25", ""},
      {"529.982.247-24", false, "", "CPF Inválido !!!"},
      {"11.222.333/0001-81", true, "11.222.333/0001-81", ""},
      {"11.222.333/0001-80", false, "", "CNPJ Inválido !!!"},
  };
  // For 529.982.247 the weighted sum is 295, which leaves 9 when divided by 11, so the first check
  // digit is 11 - 9 = 2; the second sum is 347, leaves 6 and gives 5. Hence 25 passes and 24 does
  // not. Three digits are reported as a bad CPF, fifteen as a bad CNPJ.
  for (const Caso& c : casos) {
    const DocumentoVerificado r = VerificaDocumento(c.digitado);
    EXPECT_EQ(r.valido, c.valido) << c.digitado.toStdString();
    // Only an accepted document has its text compared, with the mask applied; a refused one is
    // judged by valido and erro.
    if (c.valido) {
      EXPECT_EQ(r.texto, c.texto) << c.digitado.toStdString();
    }
    EXPECT_EQ(r.erro, c.erro) << c.digitado.toStdString();
  }
  // For editing, the punctuation goes and the rest stays, including the letters of a CNPJ that has
  // them.
  EXPECT_EQ(DocumentoParaEdicao(QStringLiteral("529.982.247-25"), 2025), QStringLiteral("52998224725"));
  EXPECT_EQ(DocumentoParaEdicao(QStringLiteral("12.ABC.345/01DE-35"), 2026),
            QStringLiteral("12ABC34501DE35"));
}
