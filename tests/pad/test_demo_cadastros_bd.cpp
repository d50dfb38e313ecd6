// The demo municipality's register files, as a person runs them for December: the city
// hall, the council (entity 2) and the consolidated group. Every record has its width;
// every creditor, organ and unit the commitment file refers to is in its register; the
// council's organ and unit files hold its own body only, the city hall's never hold it and
// the group's hold both; the secretariat without budget lines is left out (the demo relates organs to
// budget lines). The expected lines are written from the demo's registers.
#include "app/EscolhaEntidade.h"
#include "pad/EscritoresCadastros.h"
#include "pad/TabelaArquivosPAD.h"
#include "pad/TdmPAD.h"
#include "support/ArquivoPADLido.h"
#include "support/DemoTeste.h"
#include "support/ImpressaoQString.h"

#include <gtest/gtest.h>
#include <QSet>
#include <tuple>
#include <vector>

using namespace mavik;
using mavik::teste::ArquivoPADLido;
using mavik::teste::DemoTeste;

namespace {

DemoTeste* municipio = nullptr;

::testing::Environment* const ambiente =
    ::testing::AddGlobalTestEnvironment(new teste::AmbienteDemo(municipio));

QString nome80(const char* nome) { return QString::fromUtf8(nome).leftJustified(80, u' '); }

// Year 2025, the code, the name.
QStringList linhas(const std::vector<std::pair<const char*, const char*>>& codigos) {
  QStringList r;
  for (const auto& [codigo, nome] : codigos)
    r << QStringLiteral("2025") + QString::fromLatin1(codigo) + nome80(nome);
  return r;
}

// The organs and units of the executive's bodies (powers 1, 3 and 4), from organ 02 on
// (01 is the council's), each organ under the name of its first unit; organ 12 has no
// budget line.
const std::vector<std::pair<const char*, const char*>> kOrgaosPrefeitura{
    {"02", "GABINETE DO PREFEITO"},
    {"03", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"},
    {"04", "SECRETARIA MUNICIPAL DA FAZENDA"},
    {"05", "ENSINO FUNDAMENTAL"},
    {"06", "FUNDO MUNICIPAL DE SAÚDE"},
    {"07", "SECRETARIA MUNICIPAL DE OBRAS"},
    {"08", "SECRETARIA MUNICIPAL DE AGRICULTURA"},
    {"09", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL"},
    {"10", "FUNDO DE APOSENTADORIA E PENSÃO DOS SERVIDORES"},
    {"11", "SERVIÇO AUTÔNOMO MUNICIPAL DE ÁGUA E ESGOTO"},
};
const std::vector<std::pair<const char*, const char*>> kUnidadesPrefeitura{
    {"0201", "GABINETE DO PREFEITO"},
    {"0301", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"},
    {"0401", "SECRETARIA MUNICIPAL DA FAZENDA"},
    {"0501", "ENSINO FUNDAMENTAL"},
    {"0502", "EDUCAÇÃO INFANTIL"},
    {"0601", "FUNDO MUNICIPAL DE SAÚDE"},
    {"0701", "SECRETARIA MUNICIPAL DE OBRAS"},
    {"0801", "SECRETARIA MUNICIPAL DE AGRICULTURA"},
    {"0901", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL"},
    {"1001", "FUNDO DE APOSENTADORIA E PENSÃO DOS SERVIDORES"},
    {"1101", "SERVIÇO AUTÔNOMO MUNICIPAL DE ÁGUA E ESGOTO"},
};
const std::vector<std::pair<const char*, const char*>> kOrgaosCamara{
    {"01", "CÂMARA MUNICIPAL DE VEREADORES"}};
const std::vector<std::pair<const char*, const char*>> kUnidadesCamara{
    {"0101", "CÂMARA MUNICIPAL DE VEREADORES"}};

struct Escopo {
  const char* nome;
  QString geraPor;
  const char* codigo;
  // The organs and the units with their court unit code ("01" executive, "02" council).
  std::vector<std::pair<const char*, const char*>> orgaos;
  std::vector<std::tuple<const char*, const char*, const char*>> unidades;
};

std::vector<std::tuple<const char*, const char*, const char*>> comCodigo(
    const std::vector<std::pair<const char*, const char*>>& unidades, const char* codTce) {
  std::vector<std::tuple<const char*, const char*, const char*>> r;
  for (const auto& [codigo, nome] : unidades) r.emplace_back(codigo, nome, codTce);
  return r;
}

template <typename T>
std::vector<T> juntos(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The group consolidates the council too: its organ 01 and unit 0101 (code "02") come
// first, then the executive's.
const Escopo kEscopos[] = {
    {"prefeitura", kPorEntidade, "1", kOrgaosPrefeitura, comCodigo(kUnidadesPrefeitura, "01")},
    {"camara", kPorEntidade, "2", kOrgaosCamara, comCodigo(kUnidadesCamara, "02")},
    {"grupo", kPorGrupo, "1", juntos(kOrgaosCamara, kOrgaosPrefeitura),
     juntos(comCodigo(kUnidadesCamara, "02"), comCodigo(kUnidadesPrefeitura, "01"))},
};

struct Layout {
  const char* nome;
  int largura;
};
constexpr Layout kArquivos[] = {{"EMPENHO", 741},  {"ORGAO", 86},    {"UNIORCAM", 104}, {"FUNCAO", 86},
                                {"SUBFUNCAO", 87}, {"PROGRAMA", 88}, {"PROJATIV", 91},  {"RECURSO", 244},
                                {"CREDOR", 238},   {"RUBRICA", 132}, {"CTA_DISP", 76}};

// The characters from `posicao` (1-based) of every line.
QSet<QString> campo(const QStringList& linhas, int posicao, int tamanho) {
  QSet<QString> r;
  for (const QString& l : linhas) r.insert(l.mid(posicao - 1, tamanho));
  return r;
}

class DemoCadastros : public ::testing::TestWithParam<Escopo> {};

TEST_P(DemoCadastros, RegistrosCobremOsEmpenhosECadaEntidadeSoOsSeus) {
  ASSERT_NE(municipio, nullptr);
  const Escopo& e = GetParam();
  TdmPAD& pad = municipio->pad();
  pad.lerParametrosGerais();
  SelecaoPAD s;
  s.mes = 12;
  s.geraPor = e.geraPor;
  (e.geraPor == kPorGrupo ? s.codGrupo : s.codEntidade) = QString::fromLatin1(e.codigo);
  for (const char* item : {"EMPENHO", "ORGAO", "UNIORCAM", "FUNCAO", "SUBFUNC", "PROGRAMA", "PROJATIV",
                           "RECURSO", "CREDOR", "RUBRICA", "CTA_DISP"})
    s.marcados.insert(QString::fromLatin1(item));
  QStringList memo;
  ASSERT_EQ(pad.GerarArquivos(s, memo), ResultadoPAD::Sucesso) << memo.join(u'\n').toStdString();

  std::map<QString, ArquivoPADLido> lidos;
  for (const Layout& lay : kArquivos) {
    SCOPED_TRACE(lay.nome);
    ArquivoPADLido a = ArquivoPADLido::ler(pad.ctx.CaminhoTXT + QLatin1Char('/') +
                                           QString::fromLatin1(lay.nome) + QStringLiteral(".TXT"));
    ASSERT_TRUE(a.existe);
    EXPECT_TRUE(a.problemas.isEmpty()) << a.problemas.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(a.cabecalho.size(), 118);
    EXPECT_EQ(a.finalizador, QStringLiteral("FINALIZADOR%1").arg(a.dados.size(), 10, 10, QLatin1Char('0')));
    for (const QString& l : a.dados) EXPECT_EQ(l.size(), lay.largura) << l.toStdString();
    lidos[QString::fromLatin1(lay.nome)] = a;
  }
  const QStringList& empenhos = lidos[QStringLiteral("EMPENHO")].dados;
  ASSERT_FALSE(empenhos.isEmpty());
  EXPECT_TRUE(campo(lidos[QStringLiteral("CREDOR")].dados, 1, 10).contains(campo(empenhos, 80, 10)));
  EXPECT_TRUE(campo(lidos[QStringLiteral("ORGAO")].dados, 5, 2).contains(campo(empenhos, 1, 2)));
  EXPECT_TRUE(campo(lidos[QStringLiteral("UNIORCAM")].dados, 5, 4).contains(campo(empenhos, 1, 4)));
  EXPECT_TRUE(campo(lidos[QStringLiteral("RUBRICA")].dados, 5, 15).contains(campo(empenhos, 22, 15)));

  EXPECT_EQ(lidos[QStringLiteral("ORGAO")].dados, linhas(e.orgaos));
  // The unit records end with the court code and the CNPJ that heads the files.
  QStringList unidades;
  const QString cnpj = lidos[QStringLiteral("UNIORCAM")].cabecalho.left(14);
  for (const auto& [codigo, nome, codTce] : e.unidades)
    unidades << linhas({{codigo, nome}}).first() + QString::fromLatin1(codTce) + cnpj;
  EXPECT_EQ(lidos[QStringLiteral("UNIORCAM")].dados, unidades);

  // Functions and sub-functions under their official names, the same for everyone.
  EXPECT_EQ(lidos[QStringLiteral("FUNCAO")].dados, linhas({{"01", "LEGISLATIVA"},
                                                           {"04", "ADMINISTRAÇÃO"},
                                                           {"08", "ASSISTÊNCIA SOCIAL"},
                                                           {"09", "PREVIDÊNCIA SOCIAL"},
                                                           {"10", "SAÚDE"},
                                                           {"12", "EDUCAÇÃO"},
                                                           {"15", "URBANISMO"},
                                                           {"17", "SANEAMENTO"},
                                                           {"20", "AGRICULTURA"},
                                                           {"26", "TRANSPORTE"}}));
  EXPECT_EQ(lidos[QStringLiteral("SUBFUNCAO")].dados, linhas({{"031", "AÇÃO LEGISLATIVA"},
                                                              {"122", "ADMINISTRAÇÃO GERAL"},
                                                              {"123", "ADMINISTRAÇÃO FINANCEIRA"},
                                                              {"244", "ASSISTÊNCIA COMUNITÁRIA"},
                                                              {"272", "PREVIDÊNCIA DO REGIME ESTATUTÁRIO"},
                                                              {"301", "ATENÇÃO BÁSICA"},
                                                              {"361", "ENSINO FUNDAMENTAL"},
                                                              {"365", "EDUCAÇÃO INFANTIL"},
                                                              {"451", "INFRA-ESTRUTURA URBANA"},
                                                              {"512", "SANEAMENTO BÁSICO URBANO"},
                                                              {"606", "EXTENSÃO RURAL"},
                                                              {"782", "TRANSPORTE RODOVIÁRIO"}}));
}

INSTANTIATE_TEST_SUITE_P(Escopos, DemoCadastros, ::testing::ValuesIn(kEscopos),
                         [](const ::testing::TestParamInfo<Escopo>& i) { return std::string(i.param.nome); });

}  // namespace

// What the demo plants for the register files beyond the commitments: an expense code
// withdrawn from use (VALIDO 'N') stays out of RUBRICA; the judicial-deposit account, of
// the kind CTA_DISP leaves out (11351...), has postings in the year and still stays out
// while the city hall's other accounts are there; the pension fund, whose note is empty,
// gets "Sem Informações" in LEIAME and the city hall's note, typed over two lines, is one
// record.
TEST(DemoCadastrosPlantados, CodigoInvalidoContaExcluidaENotas) {
  ASSERT_NE(municipio, nullptr);
  ConexaoFB& c = municipio->conexao();
  ASSERT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM TABCATEC WHERE VALIDO = 'N'")).toInt(), 1);
  ASSERT_GT(c.valor(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 1 AND BALCO = "
                                   "'1135101000000' AND DATAE <= '2025-12-31'"))
                .toInt(),
            0);

  // CADASTRO then LEIAME, as the journal's list entry writes them, without the journal.
  static const ArquivoDaLista kCadastroLeiame[] = {{"CTA_DISP", CondicaoArquivoPAD::Sempre,
                                                    [](ExecucaoPAD& ex) {
                                                      CTA_DISP(ex);
                                                      LEIAME(ex, CADASTRO(ex));
                                                    }},
                                                   {"RUBRICA", CondicaoArquivoPAD::Sempre, RUBRICA}};
  TdmPAD& pad = municipio->pad();
  pad.lerParametrosGerais();
  const auto gerar = [&pad](const char* entidade) {
    SelecaoPAD s;
    s.mes = 12;
    s.geraPor = kPorEntidade;
    s.codEntidade = QString::fromLatin1(entidade);
    s.marcados = {QStringLiteral("CTA_DISP"), QStringLiteral("RUBRICA")};
    QStringList memo;
    EXPECT_EQ(pad.GerarArquivos(s, memo, kCadastroLeiame), ResultadoPAD::Sucesso)
        << memo.join(u'\n').toStdString();
    const auto ler = [&pad](const char* nome) {
      return ArquivoPADLido::ler(pad.ctx.CaminhoTXT + QLatin1Char('/') + QLatin1String(nome) +
                                 QStringLiteral(".TXT"));
    };
    return std::tuple{ler("CTA_DISP"), ler("LEIAME"), ler("RUBRICA")};
  };

  const auto [contas, nota, rubricas] = gerar("1");
  ASSERT_FALSE(contas.dados.isEmpty());
  // The account code opens the record, as N(20).
  for (const QString& l : contas.dados)
    EXPECT_NE(l.left(20), QStringLiteral("00000001135101000000")) << l.toStdString();
  ASSERT_FALSE(rubricas.dados.isEmpty());
  for (const QString& l : rubricas.dados)
    EXPECT_FALSE(l.mid(4, 15).contains(QStringLiteral("3390950"))) << l.toStdString();
  ASSERT_EQ(nota.dados.size(), 1);
  EXPECT_TRUE(nota.dados.first().startsWith(
      QStringLiteral("Informações geradas pelo setor de contabilidade. Conferidas pelo controle interno.")))
      << nota.dados.first().toStdString();

  const auto [contasFaps, notaFaps, rubricasFaps] = gerar("3");
  ASSERT_EQ(notaFaps.dados.size(), 1);
  EXPECT_EQ(notaFaps.dados.first().trimmed(), QStringLiteral("Sem Informações"));
}
