#include "DemoMovimento.h"

#include "DemoGravador.h"
#include "GeradorDemo.h"

#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

namespace mavik::demo {
namespace {

// ---------------------------------------------------------------------------------
// Fixed registers of the demo budget
// ---------------------------------------------------------------------------------

struct Fonte {
  const char* fonteStn;  // "d.ddd"
  const char* compfr;
  const char* foninduso;
  const char* descricao;
};

const Fonte kFontes[] = {
    {"1.500", "0000", "0001", "RECURSOS NÃO VINCULADOS DE IMPOSTOS"},
    {"1.500", "1001", "0020", "MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - MDE"},
    {"1.540", "1070", "0031", "FUNDEB - PROFISSIONAIS DA EDUCAÇÃO BÁSICA"},
    {"1.500", "1002", "0040", "AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE - ASPS"},
    {"1.600", "0000", "4500", "TRANSFERÊNCIAS DO SUS - BLOCO DE MANUTENÇÃO"},
    {"1.700", "0000", "1000", "CONVÊNIOS COM A UNIÃO"},
    {"1.800", "0000", "0050", "RECURSOS DO REGIME PRÓPRIO DE PREVIDÊNCIA"},
    {"1.501", "0000", "0060", "RECURSOS PRÓPRIOS DA AUTARQUIA"},
};
enum { F_LIVRE, F_MDE, F_FUNDEB, F_ASPS, F_SUS, F_CONVENIO, F_RPPS, F_AUTARQUIA };

struct Acao {
  int empresa;
  int poder;
  const char* orgao;
  const char* unidade;
  const char* nomeUnidade;
  const char* funcao;
  const char* subfuncao;
  const char* programa;
  const char* projativ;
  const char* nomeAcao;
  const char* elementos;  // economic classes of its lines, "C.G.MM.EE" separated by ';'
  const char* fontes;     // source indexes into kFontes, one digit each
};

const Acao kAcoes[] = {
    {1, 1, "01", "01", "GABINETE DO PREFEITO", "04", "122", "0001", "2001",
     "MANUTENÇÃO DO GABINETE DO PREFEITO", "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.39", "0"},
    {1, 1, "02", "01", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO", "04", "122", "0001", "2002",
     "MANUTENÇÃO DA SECRETARIA DE ADMINISTRAÇÃO",
     "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.36;3.3.90.39;4.4.90.52", "0"},
    {1, 1, "03", "01", "SECRETARIA MUNICIPAL DA FAZENDA", "04", "123", "0001", "2003",
     "GESTÃO TRIBUTÁRIA E FINANCEIRA", "3.1.90.11;3.3.90.30;3.3.90.39", "0"},
    {1, 1, "04", "01", "ENSINO FUNDAMENTAL", "12", "361", "0010", "2010", "MANUTENÇÃO DO ENSINO FUNDAMENTAL",
     "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.39;4.4.90.52", "12"},
    {1, 1, "04", "02", "EDUCAÇÃO INFANTIL", "12", "365", "0010", "2011",
     "MANUTENÇÃO DA EDUCAÇÃO INFANTIL - CRECHES", "3.1.90.11;3.3.90.30;3.3.90.39", "12"},
    {1, 1, "04", "01", "ENSINO FUNDAMENTAL", "12", "361", "0010", "1012", "AMPLIAÇÃO DE ESCOLAS MUNICIPAIS",
     "4.4.90.51", "51"},
    {1, 1, "05", "01", "FUNDO MUNICIPAL DE SAÚDE", "10", "301", "0020", "2020", "ATENÇÃO BÁSICA À SAÚDE",
     "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.36;3.3.90.39;4.4.90.52", "34"},
    {1, 1, "06", "01", "SECRETARIA MUNICIPAL DE OBRAS", "15", "451", "0030", "1030",
     "PAVIMENTAÇÃO DE VIAS URBANAS", "4.4.90.51", "05"},
    {1, 1, "06", "01", "SECRETARIA MUNICIPAL DE OBRAS", "26", "782", "0030", "2031",
     "CONSERVAÇÃO DE ESTRADAS VICINAIS", "3.1.90.11;3.3.90.30;3.3.90.39", "0"},
    {1, 1, "07", "01", "SECRETARIA MUNICIPAL DE AGRICULTURA", "20", "606", "0040", "2040",
     "APOIO AO PEQUENO PRODUTOR RURAL", "3.3.90.30;3.3.90.39", "0"},
    {1, 1, "08", "01", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL", "08", "244", "0050", "2050",
     "PROTEÇÃO SOCIAL BÁSICA", "3.1.90.11;3.3.90.30;3.3.90.36", "0"},
    {2, 2, "01", "01", "CÂMARA MUNICIPAL DE VEREADORES", "01", "031", "0002", "2100",
     "MANUTENÇÃO DA CÂMARA DE VEREADORES", "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.39;4.4.90.52", "0"},
    {3, 1, "09", "01", "FUNDO DE APOSENTADORIA E PENSÃO DOS SERVIDORES", "09", "272", "0060", "2060",
     "PAGAMENTO DE APOSENTADORIAS E PENSÕES", "3.1.90.01;3.1.90.03", "6"},
    {3, 1, "09", "01", "FUNDO DE APOSENTADORIA E PENSÃO DOS SERVIDORES", "09", "122", "0060", "2061",
     "ADMINISTRAÇÃO DO RPPS", "3.1.90.11;3.3.90.30;3.3.90.39", "6"},
    {4, 1, "10", "01", "SERVIÇO AUTÔNOMO MUNICIPAL DE ÁGUA E ESGOTO", "17", "512", "0070", "2070",
     "OPERAÇÃO DO SISTEMA DE ÁGUA E ESGOTO", "3.1.90.11;3.1.90.13;3.3.90.30;3.3.90.39;4.4.90.51;4.4.90.52",
     "7"},
};

struct Elemento {
  const char* catec;  // "C.G.MM.EE"
  const char* nome;
  const char* desdobros;  // breakdowns used, two digits each, ';'
  const char* vpd;        // account debited on liquidation
  const char* passivo;    // account credited on liquidation
  bool pessoal;
};

const Elemento kElementos[] = {
    {"3.1.90.01", "APOSENTADORIAS DO RPPS", "01;02", "3211101000000", "2111101000000", true},
    {"3.1.90.03", "PENSÕES DO RPPS", "01", "3211201000000", "2111101000000", true},
    {"3.1.90.11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL", "01;05;31", "3111101000000",
     "2111101000000", true},
    {"3.1.90.13", "OBRIGAÇÕES PATRONAIS", "02;03", "3121101000000", "2111101000000", true},
    {"3.3.90.30", "MATERIAL DE CONSUMO", "01;07;16;22;39", "3311101000000", "2131101000000", false},
    {"3.3.90.36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA", "06;15", "3321101000000", "2131101000000",
     false},
    {"3.3.90.39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", "05;16;17;43", "3323101000000",
     "2131101000000", false},
    {"4.4.90.51", "OBRAS E INSTALAÇÕES", "91;92", "1232101000000", "2131101000000", false},
    {"4.4.90.52", "EQUIPAMENTOS E MATERIAL PERMANENTE", "33;35;42", "1231101000000", "2131101000000", false},
};

const char* const kDesdobroNomes[][2] = {
    {"01", "DESDOBRAMENTO 01"},
    {"02", "DESDOBRAMENTO 02"},
    {"03", "DESDOBRAMENTO 03"},
    {"05", "DESDOBRAMENTO 05"},
    {"06", "DESDOBRAMENTO 06"},
    {"07", "GÊNEROS DE ALIMENTAÇÃO"},
    {"15", "DESDOBRAMENTO 15"},
    {"16", "MATERIAL DE EXPEDIENTE"},
    {"17", "MANUTENÇÃO DE SOFTWARE"},
    {"22", "MATERIAL DE LIMPEZA E PRODUTOS DE HIGIENIZAÇÃO"},
    {"31", "DESDOBRAMENTO 31"},
    {"33", "EQUIPAMENTOS PARA ÁUDIO, VÍDEO E FOTO"},
    {"35", "EQUIPAMENTOS DE PROCESSAMENTO DE DADOS"},
    {"39", "MATERIAL PARA MANUTENÇÃO DE VEÍCULOS"},
    {"42", "MOBILIÁRIO EM GERAL"},
    {"43", "SERVIÇOS DE ENERGIA ELÉTRICA"},
    {"91", "OBRAS EM ANDAMENTO"},
    {"92", "INSTALAÇÕES"},
};

// Descriptions per element: %1 unit, %2 month name, %3 year.
const char* const kHistoricos[][4] = {
    {"3.1.90.01", "Folha de aposentadorias - %2/%3", "Proventos de inativos referentes a %2/%3",
     "Aposentadorias do RPPS\r\ncompetência %2/%3"},
    {"3.1.90.03", "Folha de pensões - %2/%3", "Pensões por morte - competência %2/%3",
     "Pensionistas do RPPS - %2"},
    {"3.1.90.11", "Folha de pagamento dos servidores - %2/%3", "Vencimentos do pessoal da %1 - %2",
     "Folha de pagamento\r\n%1 - competência %2/%3"},
    {"3.1.90.13", "Contribuição patronal ao INSS - %2/%3", "Obrigações patronais - FGTS - %2",
     "Contribuição patronal ao RPPS\tcompetência %2/%3"},
    {"3.3.90.30", "Aquisição de material de expediente para a %1",
     "Compra de gêneros alimentícios para a merenda escolar",
     "Aquisição de óleo diesel S10 para a frota da %1\r\nconforme requisição nº %3"},
    {"3.3.90.36", "Serviços de pedreiro prestados à %1", "Diárias de instrutor de oficinas - %2",
     "Serviços de fonoaudióloga - atendimento na %1"},
    {"3.3.90.39", "Serviços de manutenção predial na %1", "Fornecimento de energia elétrica - %2/%3",
     "Locação de retroescavadeira para a %1\r\nrecuperação de estradas vicinais"},
    {"4.4.90.51", "Execução de obra: pavimentação com blocos de concreto - medição de %2",
     "Ampliação da Escola Municipal São José - %2", "Obra de drenagem pluvial\r\nRua Tiradentes - trecho 2"},
    {"4.4.90.52", "Aquisição de computadores e impressoras para a %1",
     "Compra de mobiliário escolar (carteiras e cadeiras)", "Aquisição de ar-condicionado para a %1"},
};

const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

const char* const kNomes[] = {"José",   "João",   "Antônio", "Márcia",    "Luís",    "Inês",     "Cláudia",
                              "Sérgio", "Fábio",  "Vânia",   "Conceição", "Joaquim", "Lúcia",    "Gonçalo",
                              "Mônica", "Rômulo", "Tânia",   "Érico",     "Ângela",  "Françoise"};
const char* const kSobrenomes[] = {
    "da Silva", "Gonçalves", "Simões",    "da Conceição", "Araújo",  "Magalhães",  "Brandão", "Falcão",
    "Patrício", "Estevão",   "Guimarães", "Lângaro",      "Zanatta", "Bortolotto", "Müller",  "Schäfer"};
const char* const kPrefixos[] = {"COMERCIAL",    "DISTRIBUIDORA", "CONSTRUTORA", "AUTO PEÇAS",
                                 "PAPELARIA",    "MADEIREIRA",    "TRANSPORTES", "FARMÁCIA",
                                 "AGROPECUÁRIA", "INFORMÁTICA",   "GRÁFICA",     "ELÉTRICA"};
const char* const kNucleos[] = {
    "SÃO JOÃO",       "ARAUCÁRIA",     "PINHEIRAL", "SERRA GAÚCHA", "VALE DO TAQUARI",
    "IRMÃOS BRANDÃO", "BOA ESPERANÇA", "ITAÚBA",    "CAPÃO ALTO",   "NOSSA SENHORA APARECIDA",
    "PARAÍSO",        "TRÊS MARIAS"};
const char* const kSufixos[] = {"LTDA", "ME", "EIRELI", "S.A.", "LTDA - EPP"};

// Revenue codes of the demo: analytic code, name, entity, source index, ledger account
// (VPA) and whether the FUNDEB deduction (20%) applies; monthly average in reais.
struct Receita {
  const char* codre;
  const char* nome;
  int empresa;
  int fonte;
  const char* vpa;
  bool deducaoFundeb;
  int mediaMensal;
};

const Receita kReceitas[] = {
    {"1112.50.0.1.00.00.00.00", "IPTU - PRINCIPAL", 1, F_LIVRE, "4112101000000", false, 60000},
    {"1112.53.0.1.00.00.00.00", "ITBI - PRINCIPAL", 1, F_LIVRE, "4112201000000", false, 25000},
    {"1114.51.1.1.00.00.00.00", "ISSQN - PRINCIPAL", 1, F_LIVRE, "4113101000000", false, 80000},
    {"1121.01.0.1.00.00.00.00", "TAXA DE FISCALIZAÇÃO DE FUNCIONAMENTO - PRINCIPAL", 1, F_LIVRE,
     "4121101000000", false, 8000},
    {"1711.51.1.1.00.00.00.00", "COTA-PARTE DO FPM - COTA MENSAL - PRINCIPAL", 1, F_LIVRE, "4521101000000",
     true, 900000},
    {"1711.52.0.1.00.00.00.00", "COTA-PARTE DO ITR - PRINCIPAL", 1, F_LIVRE, "4521101000000", true, 15000},
    {"1713.50.0.1.00.00.00.00", "TRANSFERÊNCIAS DO SUS - ATENÇÃO PRIMÁRIA - PRINCIPAL", 1, F_SUS,
     "4521101000000", false, 120000},
    {"1721.50.0.1.00.00.00.00", "COTA-PARTE DO ICMS - PRINCIPAL", 1, F_LIVRE, "4521201000000", true, 700000},
    {"1721.51.0.1.00.00.00.00", "COTA-PARTE DO IPVA - PRINCIPAL", 1, F_LIVRE, "4521201000000", true, 90000},
    {"1751.50.0.1.00.00.00.00", "TRANSFERÊNCIAS DO FUNDEB - PRINCIPAL", 1, F_FUNDEB, "4521301000000", false,
     450000},
    {"1321.00.1.1.00.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - PRINCIPAL", 1, F_LIVRE, "4451101000000",
     false, 12000},
    {"1215.02.1.1.00.00.00.00", "CONTRIBUIÇÃO DO SERVIDOR AO RPPS - PRINCIPAL", 3, F_RPPS, "4211101000000",
     false, 140000},
    {"1321.00.1.1.00.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - PRINCIPAL", 3, F_RPPS, "4451101000000",
     false, 60000},
    {"1632.00.1.1.00.00.00.00", "SERVIÇOS DE ÁGUA E ESGOTO - PRINCIPAL", 4, F_AUTARQUIA, "4331101000000",
     false, 210000},
};

// Names of the synthetic revenue codes by their significant prefix.
const char* const kNomesReceitaSintetica[][2] = {
    {"1", "RECEITAS CORRENTES"},
    {"11", "IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA"},
    {"111", "IMPOSTOS"},
    {"1112", "IMPOSTOS SOBRE O PATRIMÔNIO"},
    {"111250", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA"},
    {"111253", "IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS DE BENS IMÓVEIS"},
    {"1114", "IMPOSTOS SOBRE A PRODUÇÃO, CIRCULAÇÃO DE MERCADORIAS E SERVIÇOS"},
    {"111451", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA"},
    {"1114511", "ISSQN - ESPECÍFICA"},
    {"112", "TAXAS"},
    {"1121", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"},
    {"112101", "TAXA DE FISCALIZAÇÃO DE FUNCIONAMENTO"},
    {"12", "CONTRIBUIÇÕES"},
    {"121", "CONTRIBUIÇÕES SOCIAIS"},
    {"1215", "CONTRIBUIÇÕES PARA REGIMES PRÓPRIOS DE PREVIDÊNCIA"},
    {"121502", "CONTRIBUIÇÃO DO SERVIDOR CIVIL ATIVO"},
    {"1215021", "CONTRIBUIÇÃO DO SERVIDOR AO RPPS"},
    {"13", "RECEITA PATRIMONIAL"},
    {"132", "VALORES MOBILIÁRIOS"},
    {"1321", "JUROS E CORREÇÕES MONETÁRIAS"},
    {"13210", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {"132100", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {"1321001", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - ESPECÍFICA"},
    {"16", "RECEITA DE SERVIÇOS"},
    {"163", "SERVIÇOS E ATIVIDADES REFERENTES À SAÚDE E SANEAMENTO"},
    {"1632", "SERVIÇOS DE SANEAMENTO"},
    {"16320", "SERVIÇOS DE ÁGUA E ESGOTO"},
    {"163200", "SERVIÇOS DE ÁGUA E ESGOTO"},
    {"1632001", "SERVIÇOS DE ÁGUA E ESGOTO - ESPECÍFICA"},
    {"17", "TRANSFERÊNCIAS CORRENTES"},
    {"171", "TRANSFERÊNCIAS DA UNIÃO E DE SUAS ENTIDADES"},
    {"1711", "TRANSFERÊNCIAS DA UNIÃO - ESPECÍFICAS"},
    {"171151", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS"},
    {"1711511", "COTA-PARTE DO FPM - COTA MENSAL"},
    {"171152", "COTA-PARTE DO IMPOSTO TERRITORIAL RURAL"},
    {"1713", "TRANSFERÊNCIAS DO SUS"},
    {"171350", "TRANSFERÊNCIAS DO SUS - ATENÇÃO PRIMÁRIA"},
    {"172", "TRANSFERÊNCIAS DOS ESTADOS E DE SUAS ENTIDADES"},
    {"1721", "TRANSFERÊNCIAS DOS ESTADOS - ESPECÍFICAS"},
    {"172150", "COTA-PARTE DO ICMS"},
    {"172151", "COTA-PARTE DO IPVA"},
    {"175", "TRANSFERÊNCIAS DE OUTRAS INSTITUIÇÕES PÚBLICAS"},
    {"1751", "TRANSFERÊNCIAS DO FUNDEB"},
    {"175150", "TRANSFERÊNCIAS DO FUNDEB - PRINCIPAL"},
};

const int kNivelReceita[] = {1, 2, 3, 4, 7, 9, 11, 14, 17, 20, 23};
const QString kMascaraReceita = QStringLiteral("0000.00.0.0.00.00.00.00");

// Ledger accounts the postings use (besides the bank accounts, made per DESCON row).
const char* const kContas[][2] = {
    {"1231101000000", "BENS MÓVEIS - EQUIPAMENTOS"},
    {"1232101000000", "BENS IMÓVEIS - OBRAS EM ANDAMENTO"},
    {"2111101000000", "PESSOAL A PAGAR"},
    {"2131101000000", "FORNECEDORES NÃO PARCELADOS A PAGAR"},
    {"2371101000000", "SUPERÁVITS OU DÉFICITS DO EXERCÍCIO"},
    {"3111101000000", "VENCIMENTOS E SALÁRIOS"},
    {"3121101000000", "CONTRIBUIÇÕES PATRONAIS"},
    {"3211101000000", "APOSENTADORIAS"},
    {"3211201000000", "PENSÕES"},
    {"3311101000000", "CONSUMO DE MATERIAL"},
    {"3321101000000", "SERVIÇOS DE PESSOA FÍSICA"},
    {"3323101000000", "SERVIÇOS DE PESSOA JURÍDICA"},
    {"3521301000000", "TRANSFERÊNCIAS AO FUNDEB"},
    {"4112101000000", "IMPOSTO PREDIAL E TERRITORIAL URBANO"},
    {"4112201000000", "IMPOSTO SOBRE TRANSMISSÃO DE BENS IMÓVEIS"},
    {"4113101000000", "IMPOSTO SOBRE SERVIÇOS"},
    {"4121101000000", "TAXAS PELO PODER DE POLÍCIA"},
    {"4211101000000", "CONTRIBUIÇÕES DOS SEGURADOS AO RPPS"},
    {"4331101000000", "VENDA DE SERVIÇOS"},
    {"4451101000000", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {"4521101000000", "TRANSFERÊNCIAS DA UNIÃO"},
    {"4521201000000", "TRANSFERÊNCIAS DOS ESTADOS"},
    {"4521301000000", "TRANSFERÊNCIAS DO FUNDEB"},
    {"6211000000000", "RECEITA A REALIZAR"},
    {"6212100000000", "RECEITA ORÇAMENTÁRIA REALIZADA"},
    {"6221100000000", "CRÉDITO DISPONÍVEL"},
    {"6221301000000", "CRÉDITO EMPENHADO A LIQUIDAR"},
    {"6221303000000", "CRÉDITO EMPENHADO LIQUIDADO A PAGAR"},
    {"6221304000000", "CRÉDITO EMPENHADO LIQUIDADO PAGO"},
    {"6321000000000", "RESTOS A PAGAR NÃO PROCESSADOS A LIQUIDAR"},
    {"6322000000000", "RESTOS A PAGAR PROCESSADOS A PAGAR"},
    {"6323000000000", "RESTOS A PAGAR PAGOS"},
};

// ---------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------

QString s(const char* t) { return QString::fromUtf8(t); }

// Cents as the decimal text the NUMERIC parameters take ("-1234.05").
QString dinheiro(qint64 centavos) {
  const qint64 a = centavos < 0 ? -centavos : centavos;
  return QStringLiteral("%1%2.%3")
      .arg(centavos < 0 ? QStringLiteral("-") : QString())
      .arg(a / 100)
      .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }

// Positions of the DESPES insert's values (see insDespes_).
enum ColunaDespes {
  kDespesPkemp = 0,
  kDespesData = 4,
  kDespesValor = 5,
  kDespesProdu = 6,
  kDespesReforco = 9,
  kDespesSubdesdobro = 16,
  kDespesLicit = 22,
  kDespesLicitCompartilhada = 23,
  kDespesFkCompartilhada = 24,
  kDespesConvenio = 27,
};
QVariant texto(const QString& t) { return t.isEmpty() ? nulo() : QVariant(t); }

QStringList partes(const char* lista) { return s(lista).split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// Ancestor of a 13-digit account at each of the ten levels (cut and zero-filled).
QString ancestralConta(const QString& balco, int nivel) {
  static const int tamanho[] = {1, 2, 3, 4, 5, 7, 9, 11, 13, 13};
  const int n = tamanho[nivel - 1];
  return balco.left(n) + QString(13 - n, QLatin1Char('0'));
}

int nivelConta(const QString& c) {
  static const int inicio[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 8}, {7, 10}, {8, 12}};
  for (const auto& p : inicio) {
    bool zeros = true;
    for (int i = p[1] - 1; i < c.size(); ++i)
      if (c.at(i) != QLatin1Char('0')) zeros = false;
    if (zeros) return p[0];
  }
  return 9;
}

QString ancestralReceita(const QString& codre, int nivel) {
  const int n = kNivelReceita[nivel - 1];
  return codre.left(n) + kMascaraReceita.mid(n);
}

// A day of the year from a day index, moved off weekends (to the Monday before the end
// of the year or the previous Friday).
QDate diaUtil(int ano, int indice) {
  QDate d = QDate(ano, 1, 1).addDays(indice);
  if (d.year() != ano) d = QDate(ano, 12, 31);
  while (d.dayOfWeek() > 5) d = d.addDays(d.month() == 12 && d.day() > 28 ? -1 : 1);
  if (d.year() != ano) d = QDate(ano, 12, 29);
  return d;
}

QDate fimDoMes(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

struct Posting {
  int ug;
  QDate data;
  int ie;
  QString evento;
  QString chave;
  QString balco;
  qint64 debito;
  qint64 credito;
  QString fonte;
  QString compfr;
  QString ndoc;
  QString discri;
  qint64 pkemp;
};

struct Linha {  // budget line (DESDIS)
  int ficha;
  int empresa;
  const Acao* acao;
  const Elemento* elemento;
  int fonte;
  QString codlo;
  QString cfpro;
};

struct ContaBanco {
  int conta;
  int empresa;
  int fonte;
  QString balcoTce;
};

struct Licitacao {
  int nlicitacao;
  int empresa;
  QString modalidade;
  QString contrato;  // CODIGO of its contract, or empty
  int codifContrato;
};

// ---------------------------------------------------------------------------------
// The generator
// ---------------------------------------------------------------------------------

class Gerador {
 public:
  Gerador(ConexaoFB& c, int ano, quint32 semente, int escala, const QVector<EntidadeMovimento>& entidades)
      : c_(c),
        g_(c),
        ano_(ano),
        escala_(escala),
        entidades_(entidades),
        rng_(semente ^ (static_cast<quint32>(ano) * 2654435761u)) {
    insDespes_ = g_.registrar(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, EMPRESA, DATAE, VADEM, PRODU, CODIF, TIPO_EMPENHO, "
        "REFORCO, "
        "ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, CATEC, DESDOBRO, SUBDESDOBRO, FRI, FONRO, FONTE_STN, "
        "COMPFR_STN, CPECULIAR, LICIT, LICIT_COMPARTILHADA, FK_CADLIC_COMPARTILHADA, NUMLIC, CONTRATO, "
        "CONVENIO, "
        "BALCO_CREDITO, DB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, "
        "?, ?, ?, 0)"));
    insDessub_ = g_.registrar(QStringLiteral(
        "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VALOR, ESTORNO, PRODU, DB) "
        "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, 0)"));
    insNota_ = g_.registrar(QStringLiteral(
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, SERIE, DATA, VALOR, CHAVE_ACESSO, DB) "
        "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, 0)"));
    insRateio_ =
        g_.registrar(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, "
                                    "ORDPGSEQ, DTLAN, CONTA, VALOR, DB) "
                                    "VALUES (NULL, ?, ?, ?, ?, ?, ?, 0)"));
    insCondia_ = g_.registrar(QStringLiteral(
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, DATAE, IE, EVENTO, CHAVE, BALCO, DEBIT, CREDI, ISF, "
        "FONTE_STN, COMPFR_STN, SEQ_SAGRES, NDOC, ANO_DOC, BLCONT, DISCRI, PKEMP, DB) "
        "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, 0)"));
    insReceit_ = g_.registrar(QStringLiteral(
        "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTREC, DTLAN, VAREC, ANULACAO, CONTA, HISTOR, DB) "
        "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
  }

  ResumoMovimento gerar(const QVector<RestoAPagar>& restos) {
    cadastros();
    credores();
    linhasOrcamentarias();
    contasBancarias();
    licitacoes();
    aberturas();
    restosAPagar(restos);
    empenhos();
    receitas();
    planoDeContas();
    g_.concluir();
    travarEntidades();
    r_.linhas = g_.linhas();
    return r_;
  }

 private:
  int sorteio(int de, int ate) { return static_cast<int>(rng_.bounded(de, ate + 1)); }
  bool chance(int porCento) { return static_cast<int>(rng_.bounded(100)) < porCento; }
  template <typename T, size_t N>
  const T& um(const T (&v)[N]) {
    return v[rng_.bounded(static_cast<quint32>(N))];
  }

  // An amount in cents, spread over several orders of magnitude.
  qint64 valor(qint64 minimoReais, qint64 maximoReais) {
    qint64 teto = minimoReais;
    const int passos = sorteio(0, 6);
    for (int i = 0; i < passos && teto * 3 <= maximoReais; ++i) teto *= 3;
    return (minimoReais + rng_.bounded(qint64(0), teto - minimoReais + 1)) * 100 + sorteio(0, 99);
  }

  void executar(const QString& sql, const QVariantList& v = {}) { c_.executar(sql, v); }

  void cadastros() {
    TransacaoFB t(c_);
    QSet<QString> orgaos, unidades, funcoes, subfuncoes, programas, projativs;
    for (const Acao& a : kAcoes) {
      const QString chaveOrgao = QString::number(a.poder) + s(a.orgao);
      if (!orgaos.contains(chaveOrgao)) {
        orgaos.insert(chaveOrgao);
        executar(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, DB) VALUES (?, ?, ?, 0)"),
                 {a.poder, s(a.orgao), s(a.nomeUnidade)});
      }
      const QString codlo =
          QStringLiteral("%1").arg(a.poder, 2, 10, QLatin1Char('0')) + s(a.orgao) + s(a.unidade);
      if (!unidades.contains(codlo)) {
        unidades.insert(codlo);
        executar(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, DB) "
                                "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                 {a.poder, s(a.orgao), s(a.unidade), s(a.nomeUnidade), codlo,
                  a.poder == 2 ? QStringLiteral("02") : QStringLiteral("01")});
      }
      auto registro = [&](QSet<QString>& feitos, const QString& tabela, const QString& coluna,
                          const char* codigo, const QString& nome) {
        if (feitos.contains(s(codigo))) return;
        feitos.insert(s(codigo));
        executar(QStringLiteral("INSERT INTO %1 (%2, NOME, DB) VALUES (?, ?, 0)").arg(tabela, coluna),
                 {s(codigo), nome});
      };
      registro(funcoes, QStringLiteral("TABFUNCAO"), QStringLiteral("FUNCAO"), a.funcao,
               QStringLiteral("FUNÇÃO ") + s(a.funcao));
      registro(subfuncoes, QStringLiteral("TABSUBFUNCAO"), QStringLiteral("SUBFUNCAO"), a.subfuncao,
               QStringLiteral("SUBFUNÇÃO ") + s(a.subfuncao));
      registro(programas, QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA"), a.programa,
               QStringLiteral("PROGRAMA ") + s(a.programa) + QStringLiteral(" - ") + s(a.nomeUnidade));
      registro(projativs, QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV"), a.projativ,
               s(a.nomeAcao));
    }
    for (const Elemento& e : kElementos) {
      const QStringList p = s(e.catec).split(QLatin1Char('.'));
      executar(QStringLiteral(
                   "INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, "
                   "TIPO_CAT, VALIDO, DB) VALUES (?, ?, ?, ?, ?, '00', ?, 'S', 'S', 0)"),
               {s(e.catec) + QStringLiteral(".00"), p[0], p[1], p[2], p[3], s(e.nome)});
      for (const QString& d : partes(e.desdobros)) {
        QString nome = s(e.nome);
        for (const auto& dn : kDesdobroNomes)
          if (d == QLatin1String(dn[0]) &&
              !QString::fromUtf8(dn[1]).startsWith(QLatin1String("DESDOBRAMENTO")))
            nome = s(dn[1]);
        executar(
            QStringLiteral("INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                           "NOME, TIPO_CAT, VALIDO, DB) VALUES (?, ?, ?, ?, ?, ?, ?, 'A', 'S', 0)"),
            {s(e.catec) + QLatin1Char('.') + d, p[0], p[1], p[2], p[3], d, nome});
      }
    }
    QSet<QString> fonindusos, vinculos;
    for (const Fonte& f : kFontes) {
      if (!fonindusos.contains(s(f.foninduso))) {
        fonindusos.insert(s(f.foninduso));
        executar(QStringLiteral("INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO, DB) VALUES (?, ?, 0)"),
                 {s(f.foninduso), s(f.descricao)});
      }
      if (!vinculos.contains(s(f.foninduso))) {
        vinculos.insert(s(f.foninduso));
        executar(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, DESCRICAO, FONTE_STN, DB) "
                                "VALUES ('001', ?, ?, ?, 0)"),
                 {s(f.foninduso), s(f.descricao), s(f.fonteStn)});
      }
    }
    t.confirmar();
  }

  QString nomePessoa() {
    return (s(um(kNomes)) + QLatin1Char(' ') + s(um(kSobrenomes)) + QLatin1Char(' ') + s(um(kSobrenomes)))
        .toUpper();
  }

  QString novoCpf() {
    QString base;
    for (int i = 0; i < 9; ++i) base += QChar(QLatin1Char('0' + sorteio(0, 9)));
    if (base.count(base.at(0)) == 9) base[8] = QLatin1Char(base.at(8) == QLatin1Char('1') ? '2' : '1');
    const QString c = cpfComDigitos(base);
    return c.mid(0, 3) + QLatin1Char('.') + c.mid(3, 3) + QLatin1Char('.') + c.mid(6, 3) + QLatin1Char('-') +
           c.mid(9);
  }

  QString novoCnpj() {
    return cnpjPontuado(
        cnpjComDigitos(QStringLiteral("%1").arg(sorteio(10000000, 99999999)) + QStringLiteral("0001")));
  }

  int inserirCredor(const QString& nome, bool pessoaFisica, const QString& cargo = {},
                    const QString& crc = {}) {
    const int codif = ++ultimoCodif_;
    const QString doc = pessoaFisica ? novoCpf() : novoCnpj();
    c_.executar(
        QStringLiteral(
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, INEST, INSCIM, ENDER, BAIRRO, CEPCI, UF, CEP, TELEF, "
            "CODTIP, ESTRANGEIRO, CARGO, CRCINSC, DB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'RS', ?, ?, ?, 'N', ?, "
            "?, 0)"),
        {codif, nome.left(60), doc,
         pessoaFisica ? nulo() : QVariant(QString::number(sorteio(100000000, 999999999))),
         QString::number(sorteio(1000, 99999)),
         QStringLiteral("Rua %1, %2").arg(s(um(kNucleos)).toLower()).arg(sorteio(1, 2500)),
         chance(50) ? QStringLiteral("Centro") : QStringLiteral("São Cristóvão"),
         QStringLiteral("São Valentim das Araucárias"), QStringLiteral("95%1-000").arg(sorteio(100, 999)),
         QStringLiteral("(54) 3%1-%2").arg(sorteio(100, 999)).arg(sorteio(1000, 9999)),
         pessoaFisica ? QStringLiteral("02") : QStringLiteral("01"), texto(cargo), texto(crc)});
    return codif;
  }

  void credores() {
    TransacaoFB t(c_);
    const int nEmpresas = 30 + 12 * escala_;
    const int nPessoas = 10 + 4 * escala_;
    for (int i = 0; i < nEmpresas; ++i)
      fornecedoresPJ_ << inserirCredor(
          s(um(kPrefixos)) + QLatin1Char(' ') + s(um(kNucleos)) + QLatin1Char(' ') + s(um(kSufixos)), false);
    for (int i = 0; i < nPessoas; ++i) fornecedoresPF_ << inserirCredor(nomePessoa(), true);
    // Payroll creditors (one per entity) and the responsible persons of the register.
    for (const EntidadeMovimento& e : entidades_) {
      folha_[e.codigo] = inserirCredor(QStringLiteral("FOLHA DE PAGAMENTO - ") + e.nome.left(40), false);
      const int titular = inserirCredor(nomePessoa(), true,
                                        e.tipo == 2 ? QStringLiteral("PRESIDENTE DA CÂMARA")
                                                    : (e.tipo == 1 ? QStringLiteral("PREFEITO MUNICIPAL")
                                                                   : QStringLiteral("DIRETOR-PRESIDENTE")));
      const int contador = inserirCredor(nomePessoa(), true, QStringLiteral("CONTADOR"),
                                         QStringLiteral("RS-0%1/O").arg(sorteio(10000, 99999)));
      const int controle = inserirCredor(nomePessoa(), true, QStringLiteral("CONTROLADOR INTERNO"));
      const int empresaTi = fornecedoresPJ_.first();
      c_.executar(
          QStringLiteral(
              "INSERT INTO MAVIK_CADASTRO (PK_MAVIK_CADASTRO, SEQUENCIA, EMPRESA, CODIF_RESPENTE, "
              "CODIF_RESPENTE_EPOCA, CODIF_EMPRESA_PREST, CODIF_RESPEMP_PREST, CODIF_RESPGERADADOS, "
              "CODIF_CONTABILISTA, CODIF_CONTRINT, OBS, OBS30, DB) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?, 0)"),
          {e.codigo, e.codigo, titular, titular, empresaTi, contador, contador, contador, controle,
           QStringLiteral(
               "Informações geradas pelo setor de contabilidade.\r\nConferidas pelo controle interno."),
           QStringLiteral("Sem ressalvas")});
      c_.executar(
          QStringLiteral("UPDATE TABEMPRESA SET CRC_CONT = (SELECT CRCINSC FROM DESFOR WHERE CODIF = ?), "
                         "NOME_CONT = (SELECT NOME FROM DESFOR WHERE CODIF = ?) WHERE EMPRESA = ?"),
          {contador, contador, e.codigo});
    }
    t.confirmar();
  }

  void linhasOrcamentarias() {
    TransacaoFB t(c_);
    int ficha = 0;
    for (const Acao& a : kAcoes) {
      const QString codlo =
          QStringLiteral("%1").arg(a.poder, 2, 10, QLatin1Char('0')) + s(a.orgao) + s(a.unidade);
      const QString cfpro = s(a.funcao) + QLatin1Char('.') + s(a.subfuncao) + QLatin1Char('.') +
                            s(a.programa) + QLatin1Char('.') + s(a.projativ);
      const QString fontes = s(a.fontes);
      for (const QString& cat : partes(a.elementos)) {
        const Elemento* el = nullptr;
        for (const Elemento& e : kElementos)
          if (cat == QLatin1String(e.catec)) el = &e;
        for (QChar fc : fontes) {
          const int fi = fc.digitValue();
          if (fi == F_CONVENIO && !cat.startsWith(QLatin1String("4.4"))) continue;
          if (fi == F_FUNDEB && !el->pessoal) continue;
          const Fonte& f = kFontes[fi];
          const QStringList p = cat.split(QLatin1Char('.'));
          const int nFicha = ++ficha;
          executar(
              QStringLiteral(
                  "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                  "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC, FONINDUSO, "
                  "FONRO, FONTE_STN, COMPFR_STN, VINGRUPO, VINCODIGO, DESCRICAO, VALOR, DB) "
                  "VALUES (?, ?, 'N', NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '001', ?, ?, "
                  "?, 0)"),
              {nFicha,
               a.empresa,
               a.poder,
               s(a.orgao),
               s(a.unidade),
               codlo,
               s(a.funcao),
               s(a.subfuncao),
               s(a.programa),
               s(a.projativ),
               p[0],
               p[1],
               p[2],
               p[3],
               cat,
               s(f.foninduso),
               QString::fromLatin1(f.compfr) == QLatin1String("0000") ? nulo() : QVariant(s(f.compfr)),
               s(f.fonteStn),
               s(f.compfr),
               s(f.foninduso),
               s(el->nome),
               dinheiro(static_cast<qint64>(sorteio(50, 4000)) * 100000 * escala_)});
          linhas_.push_back({nFicha, a.empresa, &a, el, fi, codlo, cfpro});
        }
      }
    }
    for (const EntidadeMovimento& e : entidades_) {
      const struct {
        const char* balco;
        const char* nome;
      } extras[] = {{"321100000", "RESTOS A PAGAR PROCESSADOS"},
                    {"321200000", "RESTOS A PAGAR NÃO PROCESSADOS"},
                    {"218810101", "INSS RETIDO NA FONTE"}};
      for (int i = 0; i < 3; ++i) {
        const int nFicha = ++ficha;
        executar(QStringLiteral(
                     "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, VINGRUPO, VINCODIGO, DESCRICAO, "
                     "VALOR, DB) VALUES (?, ?, 'S', ?, '001', '0001', ?, 0, 0)"),
                 {nFicha, e.codigo, s(extras[i].balco), s(extras[i].nome)});
        if (i == 0) fichaProcessados_[e.codigo] = nFicha;
        if (i == 1) fichaNaoProcessados_[e.codigo] = nFicha;
      }
      // Court budget unit of the entity: its first organ and unit.
      for (const Acao& a : kAcoes)
        if (a.empresa == e.codigo) {
          executar(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = ? WHERE EMPRESA = ?"),
                   {s(a.orgao) + s(a.unidade), e.codigo});
          unidadeTce_[e.codigo] = s(a.orgao) + s(a.unidade);
          break;
        }
    }
    for (const Linha& l : linhas_)
      linhasDaEmpresa_[l.empresa].push_back(static_cast<int>(&l - linhas_.data()));
    t.confirmar();
  }

  void contasBancarias() {
    TransacaoFB t(c_);
    const struct {
      int empresa;
      int fonte;
      const char* banco;
      const char* nome;
    } contas[] = {{1, F_LIVRE, "041", "BANRISUL - MOVIMENTO LIVRE"},
                  {1, F_MDE, "104", "CAIXA - MDE"},
                  {1, F_FUNDEB, "001", "BANCO DO BRASIL - FUNDEB"},
                  {1, F_ASPS, "001", "BANCO DO BRASIL - SAÚDE ASPS"},
                  {1, F_SUS, "104", "CAIXA - FUNDO MUNICIPAL DE SAÚDE - SUS"},
                  {1, F_CONVENIO, "001", "BANCO DO BRASIL - CONVÊNIO FNDE"},
                  {2, F_LIVRE, "001", "BANCO DO BRASIL - CÂMARA"},
                  {3, F_RPPS, "041", "BANRISUL - FAPS"},
                  {3, F_RPPS, "104", "CAIXA - FAPS APLICAÇÕES"},
                  {4, F_AUTARQUIA, "041", "BANRISUL - SAMAE"}};
    int n = 0;
    for (const auto& cb : contas) {
      if (!temEntidade(cb.empresa)) continue;
      ++n;
      const QString balcoTce =
          QStringLiteral("1111119%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral("0000");
      const Fonte& f = kFontes[cb.fonte];
      executar(
          QStringLiteral(
              "INSERT INTO DESCON (CONTA, CONTAC, NOME, BANCO, AGENCIA, EMPRESA, BALCO, BALCO_TCE, DB) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
          {n, QStringLiteral("%1.%2-%3").arg(sorteio(10, 99)).arg(sorteio(100000, 999999)).arg(sorteio(0, 9)),
           s(cb.nome), s(cb.banco), QStringLiteral("%1").arg(sorteio(100, 9999), 4, 10, QLatin1Char('0')),
           cb.empresa, QStringLiteral("1111101%1").arg(n, 2, 10, QLatin1Char('0')), balcoTce});
      executar(QStringLiteral(
                   "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, FONCODIGO, FONTE_STN, "
                   "COMPFR_STN, BALCO_TCE, BALCO_KLOV, DB) VALUES (NULL, ?, 1, ?, ?, ?, ?, ?, 0)"),
               {n, s(f.foninduso), s(f.fonteStn), s(f.compfr), balcoTce,
                QStringLiteral("3111001%1").arg(n, 2, 10, QLatin1Char('0'))});
      contas_.push_back({n, cb.empresa, cb.fonte, balcoTce});
      contasPlano_.insert(balcoTce, s(cb.nome));
    }
    t.confirmar();
  }

  bool temEntidade(int codigo) const {
    for (const EntidadeMovimento& e : entidades_)
      if (e.codigo == codigo) return true;
    return false;
  }

  const ContaBanco& contaDaFonte(int empresa, int fonte) const {
    const ContaBanco* primeira = nullptr;
    for (const ContaBanco& cb : contas_) {
      if (cb.empresa != empresa) continue;
      if (!primeira) primeira = &cb;
      if (cb.fonte == fonte) return cb;
    }
    return primeira ? *primeira : contas_.front();
  }

  void licitacoes() {
    TransacaoFB t(c_);
    executar(QStringLiteral(
                 "INSERT INTO CADLIC_COMPARTILHADA (PK_CADLIC_COMPARTILHADA, CNPJ, NOME, NUMERO, ANO, DB) "
                 "VALUES (NULL, ?, 'CONSÓRCIO INTERMUNICIPAL DE SAÚDE DA SERRA GAÚCHA', '31', ?, 0)"),
             {novoCnpj(), ano_ - 1});
    compartilhada_ = c_.valor(QStringLiteral("SELECT MAX(PK_CADLIC_COMPARTILHADA) FROM CADLIC_COMPARTILHADA"))
                         .toLongLong();
    const struct {
      int especie;
      const char* tipo;
      const char* artigo;
      const char* objeto;
    } modalidades[] = {
        {8, "PRE-MPR-COM", "", "Registro de preços para aquisição de material de expediente e limpeza"},
        {8, "PRE-MPR-SER", "", "Contratação de empresa para manutenção da frota municipal"},
        {22, "DPV-NSA-COM", "A75II(Art. 75, inc. II, da Lei nº 14.133/21)",
         "Aquisição de peças para roçadeiras"},
        {5, "CPC-MPR-OSE", "", "Pavimentação de vias urbanas com blocos de concreto"},
        {1, "CHP-NSA-COM", "Chamada Publica - Lei Federal 11.947/2009",
         "Aquisição de gêneros da agricultura familiar para a merenda escolar"},
        {8, "PCE-MPR-COM", "Art. 28, Lei 14.133/2021",
         "Pregão eletrônico para aquisição de equipamentos de informática"},
    };
    int nl = 0, nc = 0;
    for (const EntidadeMovimento& e : entidades_) {
      const int quantas = (e.tipo == 1 ? 6 : 2) + (e.tipo == 1 ? 3 : 1) * escala_;
      for (int i = 0; i < quantas; ++i) {
        const auto& m = modalidades[(i + e.codigo) % 6];
        const int n = ++nl;
        const QString proclic = QStringLiteral("%1/%2").arg(n).arg(ano_);
        const QDate data = diaUtil(ano_, sorteio(0, 60));
        executar(
            QStringLiteral(
                "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANOMOD, REGISTROPRECO, TIPOOBJETO_TCE, "
                "ARTIGO_INCISO, OBJETO, DATAE, DTREAL, MULT_ENTIDADE, OBRA, EMPRESA, DB) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, 0)"),
            {n, proclic, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), ano_,
             QString::fromLatin1(m.tipo).contains(QLatin1String("MPR")) && chance(50) ? QStringLiteral("S")
                                                                                      : QStringLiteral("N"),
             s(m.tipo), texto(s(m.artigo)), s(m.objeto), data, data.addDays(10),
             m.especie == 5 ? QStringLiteral("S") : QStringLiteral("N"), e.codigo});
        executar(QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, MASCMOD, ANOMOD, ESPECIETCE, "
                                "ENVIOU_TCE, EMPRESA, DB) VALUES (?, ?, ?, ?, ?, 'N', ?, 0)"),
                 {n, n, QString::number(i + 1), ano_, m.especie, e.codigo});
        Licitacao l{n, e.codigo, s(m.tipo).left(3), {}, 0};
        if (m.especie != 22 && chance(70)) {
          l.contrato = QStringLiteral("%1/%2")
                           .arg(++nc, 4, 10, QLatin1Char('0'))
                           .arg(ano_ % 100, 2, 10, QLatin1Char('0'));
          l.codifContrato = fornecedoresPJ_.at(sorteio(0, static_cast<int>(fornecedoresPJ_.size()) - 1));
          executar(
              QStringLiteral(
                  "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, CONTRATONUM, ANO, NUMLIC, PROCLIC, CODIF, "
                  "VALCON, "
                  "DTASSI, VIGENI, VIGENF, GARANT, OBJETO_COMPLETO, JUSTIFICATIVA, INSTRUMENTO, "
                  "GERA_DESPESA_RS, "
                  "TIPO_CONTRATO, CONSORCIO, EMPRESA, ENVIOU_TCE, DB) "
                  "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, 'S', 'P', NULL, ?, 'N', 0)"),
              {l.contrato, QStringLiteral("%1/%2").arg(nc).arg(ano_), ano_, n, proclic, l.codifContrato,
               dinheiro(valor(10000, 900000)), data.addDays(15), data.addDays(15), QDate(ano_, 12, 31),
               s(m.objeto) + QStringLiteral(",\r\nconforme termo de referência."),
               QStringLiteral("Necessidade de continuidade do serviço público."),
               l.modalidade == QLatin1String("PRE") && chance(30) ? QStringLiteral("ARP")
                                                                  : QStringLiteral("CON"),
               e.codigo});
        }
        licitacoesDaEmpresa_[e.codigo].push_back(l);
      }
    }
    // The health consortium: its own contract and one city-hall contract naming it.
    if (temEntidade(1) && !licitacoesDaEmpresa_[1].isEmpty()) {
      executar(QStringLiteral("INSERT INTO CONSORCIO (PK_CONSORCIO, CODIGO, CONTRATO, DESCRICAO, DB) "
                              "VALUES (NULL, 1, ?, 'CONSÓRCIO INTERMUNICIPAL DE SAÚDE DA SERRA', 0)"),
               {licitacoesDaEmpresa_[1].first().contrato});
    }
    if (temEntidade(1)) {
      executar(
          QStringLiteral("INSERT INTO CADCONV (CONVENIO, NUMERO, ANO, DESCRICAO, CONCEDENTE, VALOR, DATAINI, "
                         "DATAFIM, EMPRESA, DB) VALUES (1, ?, ?, ?, 'FNDE', ?, ?, ?, 1, 0)"),
          {QStringLiteral("845/%1").arg(ano_ - 1), ano_ - 1,
           QStringLiteral("Ampliação da Escola Municipal Pedro Álvares Cabral"), dinheiro(150000000),
           QDate(ano_ - 1, 6, 1), QDate(ano_ + 1, 6, 30)});
      executar(QStringLiteral(
                   "INSERT INTO CADCONV_DETALHE (PK_CADCONV_DETALHE, CONVENIO, FONINDUSO, CONTRAPARTIDA, "
                   "VALOR, DB) VALUES (NULL, 1, '1000', 'N', ?, 0)"),
               {dinheiro(135000000)});
      executar(QStringLiteral(
                   "INSERT INTO CADCONV_DETALHE (PK_CADCONV_DETALHE, CONVENIO, FONINDUSO, CONTRAPARTIDA, "
                   "VALOR, DB) VALUES (NULL, 1, '0001', 'S', ?, 0)"),
               {dinheiro(15000000)});
    }
    t.confirmar();
  }

  void lancar(int ug, const QDate& data, int ie, const QString& evento, const QString& chave,
              const QString& debito, const QString& credito, qint64 centavos, const QString& discri,
              qint64 pkemp, const QString& fonteDeb = {}, const QString& compDeb = {},
              const QString& fonteCred = {}, const QString& compCred = {}) {
    const QString ndoc = chave.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('/'), 0, 0);
    gravarLancamento(
        {ug, data, ie, evento, chave, debito, centavos, 0, fonteDeb, compDeb, ndoc, discri, pkemp});
    gravarLancamento(
        {ug, data, ie, evento, chave, credito, 0, centavos, fonteCred, compCred, ndoc, discri, pkemp});
  }

  void aberturas() {
    for (const ContaBanco& cb : contas_) {
      const Fonte& f = kFontes[cb.fonte];
      lancar(cb.empresa, QDate(ano_, 1, 1), 1, QStringLiteral("001"), QStringLiteral("ABERTURA"), cb.balcoTce,
             QStringLiteral("2371101000000"), valor(50000, 3000000),
             QStringLiteral("Saldo de abertura do exercício"), 0, s(f.fonteStn), s(f.compfr));
    }
  }

  QString historico(const Linha& l, const QDate& data) {
    for (const auto& h : kHistoricos)
      if (QLatin1String(h[0]) == QLatin1String(l.elemento->catec))
        return s(h[sorteio(1, 3)])
            .replace(QLatin1String("%1"), s(l.acao->nomeUnidade).toLower())
            .replace(QLatin1String("%2"), s(kMeses[data.month() - 1]))
            .replace(QLatin1String("%3"), QString::number(data.year()));
    return QStringLiteral("Despesa diversa");
  }

  // Liquidations and payments of one commitment amount; returns what was left unpaid.
  struct Saldo {
    qint64 naoLiquidado;
    qint64 liquidadoNaoPago;
    QDate ultimaLiquidacao;
  };

  Saldo liquidarEPagar(qint64 pkemp, int nempg, int empresa, int fonte, const QDate& inicio, qint64 total,
                       const QString& produ, const Elemento* el, bool resto, const QString& passivo) {
    Saldo saldo{total, 0, {}};
    const QDate fimAno(ano_, 12, 31);
    const int nLiq = chance(8) ? 0 : (chance(60) ? 1 : (chance(60) ? 2 : 3));
    qint64 restante = total;
    QDate data = inicio;
    const ContaBanco& conta = contaDaFonte(empresa, fonte);
    const ContaBanco& livre = contaDaFonte(empresa, empresa == 1 ? F_LIVRE : fonte);
    const Fonte& f = kFontes[conta.fonte];
    for (int numsub = 1; numsub <= nLiq && restante > 0; ++numsub) {
      data = data.addDays(sorteio(1, 30));
      if (data > fimAno) break;
      const qint64 parte = numsub == nLiq ? restante : restante * sorteio(30, 70) / 100;
      if (parte <= 0) break;
      restante -= parte;
      const QString textoLiq = numsub == 1 ? produ.section(QLatin1Char('\r'), 0, 0)
                                           : QStringLiteral("Liquidação parcial nº %1 - %2")
                                                 .arg(numsub)
                                                 .arg(produ.section(QLatin1Char('\r'), 0, 0).left(80));
      g_.inserir(insDessub_, {pkemp, numsub, numsub, data, dinheiro(parte), QStringLiteral("N"), textoLiq});
      ++r_.liquidacoes;
      if (!el->pessoal) {
        g_.inserir(insNota_,
                   {pkemp, numsub, QString::number(++ultimaNota_), QStringLiteral("%1").arg(sorteio(1, 3)),
                    data.addDays(-sorteio(0, 3)), dinheiro(parte),
                    QStringLiteral("43%1").arg(ultimaNota_, 42, 10, QLatin1Char('0'))});
        ++r_.notas;
      }
      const QString chaveLiq = QStringLiteral("LIQ %1/%2").arg(nempg).arg(numsub);
      if (!resto) {
        lancar(empresa, data, 3, QStringLiteral("201"), chaveLiq, QStringLiteral("6221301000000"),
               QStringLiteral("6221303000000"), parte, QStringLiteral("Liquidação ") + chaveLiq.mid(4),
               pkemp);
      } else {
        lancar(empresa, data, 3, QStringLiteral("211"), chaveLiq, QStringLiteral("6321000000000"),
               QStringLiteral("6322000000000"), parte,
               QStringLiteral("Liquidação de restos ") + chaveLiq.mid(4), pkemp);
      }
      lancar(empresa, data, 3, QStringLiteral("202"), chaveLiq, s(el->vpd), passivo, parte,
             QStringLiteral("Liquidação ") + chaveLiq.mid(4), pkemp);
      // An annulled part of the liquidation now and then.
      qint64 liquidado = parte;
      if (chance(2) && parte > 1000) {
        const qint64 anulado = parte / 10;
        const QDate dAnul = data.addDays(2) > fimAno ? fimAno : data.addDays(2);
        g_.inserir(insDessub_, {pkemp, numsub, numsub, dAnul, dinheiro(anulado), QStringLiteral("S"),
                                QStringLiteral("Estorno parcial da liquidação ") + chaveLiq.mid(4)});
        ++r_.liquidacoes;
        lancar(empresa, dAnul, 3, QStringLiteral("203"), chaveLiq, passivo, s(el->vpd), anulado,
               QStringLiteral("Estorno da liquidação ") + chaveLiq.mid(4), pkemp);
        liquidado -= anulado;
        restante += anulado;
      }
      saldo.naoLiquidado -= liquidado;
      saldo.ultimaLiquidacao = data;
      // Payments: one or two, each drawn on one or two bank accounts.
      qint64 aPagar = chance(92) ? liquidado : 0;
      QDate dPag = data;
      const int nPag = aPagar > 1000 && chance(30) ? 2 : 1;
      for (int p = 1; p <= nPag && aPagar > 0; ++p) {
        dPag = dPag.addDays(sorteio(0, 20));
        if (dPag > fimAno) break;
        const qint64 valorPag = p == nPag ? aPagar : aPagar / 2;
        aPagar -= valorPag;
        const int ordem = ++ultimaOrdem_;
        const bool dividir = valorPag > 1000 && livre.conta != conta.conta && chance(25);
        const qint64 naConta = dividir ? valorPag * 3 / 4 : valorPag;
        g_.inserir(insRateio_, {pkemp, numsub, ordem, dPag, conta.conta, dinheiro(naConta)});
        ++r_.pagamentos;
        const QString chavePag = QStringLiteral("PAG %1").arg(ordem);
        const QString disc = QStringLiteral("Pagamento da liquidação ") + chaveLiq.mid(4);
        lancar(empresa, dPag, 4, QStringLiteral("301"), chavePag, passivo, conta.balcoTce, naConta, disc,
               pkemp, {}, {}, s(f.fonteStn), s(f.compfr));
        if (dividir) {
          const Fonte& fl = kFontes[livre.fonte];
          g_.inserir(insRateio_, {pkemp, numsub, ordem, dPag, livre.conta, dinheiro(valorPag - naConta)});
          ++r_.pagamentos;
          lancar(empresa, dPag, 4, QStringLiteral("301"), chavePag, passivo, livre.balcoTce,
                 valorPag - naConta, disc, pkemp, {}, {}, s(fl.fonteStn), s(fl.compfr));
        }
        lancar(empresa, dPag, 4, QStringLiteral("302"), chavePag,
               resto ? QStringLiteral("6322000000000") : QStringLiteral("6221303000000"),
               resto ? QStringLiteral("6323000000000") : QStringLiteral("6221304000000"), valorPag, disc,
               pkemp);
      }
      saldo.liquidadoNaoPago += aPagar;
    }
    return saldo;
  }

  void restosAPagar(const QVector<RestoAPagar>& restos) {
    for (const RestoAPagar& rp : restos) {
      if (!temEntidade(rp.empresa)) continue;
      const Linha* modelo = nullptr;
      for (int idx : linhasDaEmpresa_.value(rp.empresa))
        if (linhas_[idx].codlo == rp.codlo) modelo = &linhas_[idx];
      const Elemento* el = modelo ? modelo->elemento : &kElementos[4];
      const QString passivo = s(el->passivo);
      const QStringList p = rp.catec.split(QLatin1Char('.'));
      for (int processado = 1; processado >= 0; --processado) {
        const qint64 centavos = processado ? rp.centavosProcessados : rp.centavosNaoProcessados;
        if (centavos <= 0) continue;
        const qint64 pkemp = ++ultimoPkemp_;
        const int ficha = processado ? fichaProcessados_[rp.empresa] : fichaNaoProcessados_[rp.empresa];
        g_.inserir(insDespes_, {pkemp,
                                rp.nempg,
                                ficha,
                                rp.empresa,
                                QDate(ano_, 1, 2),
                                dinheiro(centavos),
                                rp.produ,
                                rp.codif,
                                QStringLiteral("O"),
                                QStringLiteral("N"),
                                QString::number(rp.ano),
                                rp.codlo,
                                rp.cfpro,
                                rp.catec,
                                nulo(),
                                nulo(),
                                nulo(),
                                texto(rp.fri),
                                texto(rp.compfr),
                                rp.fonteStn,
                                rp.compfr,
                                QStringLiteral("000"),
                                nulo(),
                                QStringLiteral("N"),
                                nulo(),
                                nulo(),
                                nulo(),
                                nulo(),
                                passivo});
        ++r_.empenhos;
        int fonte = F_LIVRE;
        for (int i = 0; i < static_cast<int>(std::size(kFontes)); ++i)
          if (rp.fonteStn == QLatin1String(kFontes[i].fonteStn) &&
              rp.compfr == QLatin1String(kFontes[i].compfr))
            fonte = i;
        if (processado) {
          // Liquidated last year: the liquidation keeps its date; paid in the first months.
          const QDate dLiq = rp.dataLiquidacao.isValid() ? rp.dataLiquidacao : QDate(rp.ano, 12, 15);
          g_.inserir(insDessub_, {pkemp, 1, 1, dLiq, dinheiro(centavos), QStringLiteral("N"),
                                  QStringLiteral("Liquidação do exercício de %1").arg(rp.ano)});
          ++r_.liquidacoes;
          if (chance(85)) {
            const QDate dPag = diaUtil(ano_, sorteio(1, 110));
            const ContaBanco& conta = contaDaFonte(rp.empresa, fonte);
            const int ordem = ++ultimaOrdem_;
            g_.inserir(insRateio_, {pkemp, 1, ordem, dPag, conta.conta, dinheiro(centavos)});
            ++r_.pagamentos;
            const QString chave = QStringLiteral("PAG %1").arg(ordem);
            lancar(rp.empresa, dPag, 4, QStringLiteral("311"), chave, passivo, conta.balcoTce, centavos,
                   QStringLiteral("Pagamento de restos a pagar %1/%2").arg(rp.nempg).arg(rp.ano), pkemp, {},
                   {}, rp.fonteStn, rp.compfr);
            lancar(rp.empresa, dPag, 4, QStringLiteral("312"), chave, QStringLiteral("6322000000000"),
                   QStringLiteral("6323000000000"), centavos,
                   QStringLiteral("Pagamento de restos a pagar %1/%2").arg(rp.nempg).arg(rp.ano), pkemp);
          }
        } else if (chance(70)) {
          liquidarEPagar(pkemp, rp.nempg, rp.empresa, fonte, diaUtil(ano_, sorteio(1, 150)), centavos,
                         rp.produ, el, true, passivo);
        }
      }
    }
  }

  struct Empenho {
    QDate data;
    int linha;
    int ordem;
  };

  // A reinforcement or annulment row of a commitment: its row under a new key, with
  // its own date, amount and description, and neither sub-breakdown nor procurement.
  QVariantList movimentoDoEmpenho(const QVariantList& empenho, const QDate& data, qint64 centavos,
                                  const QString& descricao) {
    QVariantList linha = empenho;
    linha[kDespesPkemp] = ++ultimoPkemp_;
    linha[kDespesData] = data;
    linha[kDespesValor] = dinheiro(centavos);
    linha[kDespesProdu] = descricao;
    linha[kDespesSubdesdobro] = nulo();
    linha[kDespesLicit] = nulo();
    return linha;
  }

  void empenhos() {
    const int base[] = {0, 300, 25, 20, 55};
    QVector<Empenho> todos;
    for (const EntidadeMovimento& e : entidades_) {
      const QVector<int> linhas = linhasDaEmpresa_.value(e.codigo);
      if (linhas.isEmpty()) continue;
      const int n = (e.codigo >= 1 && e.codigo <= 4 ? base[e.codigo] : 20) * escala_;
      for (int i = 0; i < n; ++i)
        todos.push_back({diaUtil(ano_, sorteio(0, 355)),
                         linhas.at(sorteio(0, static_cast<int>(linhas.size()) - 1)),
                         static_cast<int>(todos.size())});
    }
    std::stable_sort(todos.begin(), todos.end(),
                     [](const Empenho& a, const Empenho& b) { return a.data < b.data; });
    int nempg = 0;
    for (const Empenho& emp : todos) {
      const Linha& l = linhas_[emp.linha];
      const Elemento* el = l.elemento;
      const int empresa = l.empresa;
      const qint64 pkemp = ++ultimoPkemp_;
      ++nempg;
      const QStringList desdobros = partes(el->desdobros);
      const QString desdobro = desdobros.at(sorteio(0, static_cast<int>(desdobros.size()) - 1));
      const qint64 total =
          el->pessoal ? valor(20000, 600000) : valor(80, 150000) * (el->catec[0] == '4' ? 5 : 1);
      // Procurement, contract, shared procurement, agreement.
      QVariant numlic = nulo(), contrato = nulo(), convenio = nulo(), fk = nulo();
      QString compartilhada = QStringLiteral("N"), licit;
      int codif;
      if (el->pessoal) {
        codif = folha_.value(empresa);
      } else {
        codif = (QLatin1String(el->catec) == QLatin1String("3.3.90.36"))
                    ? fornecedoresPF_.at(sorteio(0, static_cast<int>(fornecedoresPF_.size()) - 1))
                    : fornecedoresPJ_.at(sorteio(0, static_cast<int>(fornecedoresPJ_.size()) - 1));
        const QVector<Licitacao>& lics = licitacoesDaEmpresa_[empresa];
        if (!lics.isEmpty() && chance(55)) {
          const Licitacao& lic = lics.at(sorteio(0, static_cast<int>(lics.size()) - 1));
          numlic = lic.nlicitacao;
          licit = lic.modalidade == QLatin1String("DPV") ? QStringLiteral("DISPENSA")
                                                         : QStringLiteral("LICITAÇÃO");
          if (!lic.contrato.isEmpty() && chance(70)) {
            contrato = lic.contrato;
            codif = lic.codifContrato;
          }
        } else if (chance(2)) {
          compartilhada = QStringLiteral("S");
          fk = compartilhada_;
        }
        if (l.fonte == F_CONVENIO) convenio = 1;
      }
      QString produ = historico(l, emp.data);
      if (chance(10))
        produ += QStringLiteral("\r\nProcesso administrativo nº %1/%2").arg(sorteio(1, 999)).arg(ano_);
      const Fonte& f = kFontes[l.fonte];
      const QString tipo =
          el->pessoal ? QStringLiteral("E") : (chance(20) ? QStringLiteral("G") : QStringLiteral("O"));
      const QString catec = s(el->catec) + QLatin1Char('.') + desdobro;
      const QVariantList linhaEmpenho{pkemp,
                                      nempg,
                                      l.ficha,
                                      empresa,
                                      emp.data,
                                      dinheiro(total),
                                      produ,
                                      codif,
                                      tipo,
                                      QStringLiteral("N"),
                                      nulo(),
                                      nulo(),
                                      nulo(),
                                      nulo(),
                                      catec,
                                      desdobro,
                                      chance(15) ? QVariant(QStringLiteral("01.00.00")) : nulo(),
                                      nulo(),
                                      nulo(),
                                      nulo(),
                                      nulo(),
                                      QStringLiteral("000"),
                                      texto(licit),
                                      compartilhada,
                                      fk,
                                      numlic,
                                      contrato,
                                      convenio,
                                      s(el->passivo)};
      g_.inserir(insDespes_, linhaEmpenho);
      ++r_.empenhos;
      const QString chave = QStringLiteral("EMP %1/%2").arg(nempg).arg(ano_);
      lancar(empresa, emp.data, 2, QStringLiteral("101"), chave, QStringLiteral("6221100000000"),
             QStringLiteral("6221301000000"), total, QStringLiteral("Empenho ") + chave.mid(4), pkemp);
      qint64 efetivo = total;
      // A reinforcement (estimated commitments) or a partial annulment now and then.
      if (tipo == QLatin1String("E") && chance(15)) {
        const qint64 reforco = total / 5;
        const QDate d = emp.data.addDays(20) > QDate(ano_, 12, 31) ? emp.data : emp.data.addDays(20);
        QVariantList linha = movimentoDoEmpenho(linhaEmpenho, d, reforco,
                                                QStringLiteral("Reforço do empenho %1").arg(nempg));
        linha[kDespesReforco] = QStringLiteral("S");
        linha[kDespesLicitCompartilhada] = QStringLiteral("N");
        for (int i = kDespesFkCompartilhada; i <= kDespesConvenio; ++i) linha[i] = nulo();
        g_.inserir(insDespes_, linha);
        ++r_.empenhos;
        lancar(empresa, d, 2, QStringLiteral("101"), chave, QStringLiteral("6221100000000"),
               QStringLiteral("6221301000000"), reforco, QStringLiteral("Reforço do empenho ") + chave.mid(4),
               ultimoPkemp_);
        efetivo += reforco;
      } else if (chance(3) && total > 1000) {
        const qint64 anulado = total / 4;
        const QDate d = emp.data.addDays(10) > QDate(ano_, 12, 31) ? emp.data : emp.data.addDays(10);
        g_.inserir(insDespes_, movimentoDoEmpenho(linhaEmpenho, d, -anulado,
                                                  QStringLiteral("Anulação parcial do empenho %1").arg(nempg)));
        ++r_.empenhos;
        lancar(empresa, d, 2, QStringLiteral("102"), chave, QStringLiteral("6221301000000"),
               QStringLiteral("6221100000000"), anulado,
               QStringLiteral("Anulação do empenho ") + chave.mid(4), ultimoPkemp_);
        efetivo -= anulado;
      }
      const Saldo saldo =
          liquidarEPagar(pkemp, nempg, empresa, l.fonte, emp.data, efetivo, produ, el, false, s(el->passivo));
      if (saldo.naoLiquidado > 0 || saldo.liquidadoNaoPago > 0) {
        RestoAPagar rp;
        rp.nempg = nempg;
        rp.ano = ano_;
        rp.empresa = empresa;
        rp.codif = codif;
        rp.codlo = l.codlo;
        rp.cfpro = l.cfpro;
        rp.catec = catec;
        rp.fonteStn = s(f.fonteStn);
        rp.compfr = s(f.compfr);
        rp.fri = s(f.foninduso);
        rp.produ = produ;
        rp.centavosProcessados = saldo.liquidadoNaoPago;
        rp.centavosNaoProcessados = saldo.naoLiquidado;
        rp.dataLiquidacao = saldo.ultimaLiquidacao;
        r_.restos.push_back(rp);
      }
    }
    // Keys were given here; the sequence goes past them for the rows the suite adds later.
    g_.concluir();
    c_.executar(QStringLiteral("SET GENERATOR GEN_PKEMP TO %1").arg(ultimoPkemp_));
  }

  void receitas() {
    g_.concluir();  // the batch's statements belong to its own transaction
    // Code table: every analytic code with its synthetic ancestors, and the deduction codes.
    QMap<QString, QPair<QString, int>> tabela;  // code -> (name, level); TIPO from analytic set
    QSet<QString> analiticos;
    QMap<QString, QString> nomesSinteticos;
    for (const auto& n : kNomesReceitaSintetica) nomesSinteticos.insert(s(n[0]), s(n[1]));
    auto deducao = [](const QString& codre) {
      QString digitos = codre;
      digitos.remove(QLatin1Char('.'));
      const QString d = QStringLiteral("95") + digitos.left(14);
      return d.mid(0, 4) + QLatin1Char('.') + d.mid(4, 2) + QLatin1Char('.') + d.mid(6, 1) +
             QLatin1Char('.') + d.mid(7, 1) + QLatin1Char('.') + d.mid(8, 2) + QLatin1Char('.') +
             d.mid(10, 2) + QLatin1Char('.') + d.mid(12, 2) + QLatin1Char('.') + d.mid(14, 2);
    };
    for (const Receita& rc : kReceitas) {
      const QString codre = s(rc.codre);
      analiticos.insert(codre);
      for (int k = 1; k <= 11; ++k) {
        const QString anc = ancestralReceita(codre, k);
        if (tabela.contains(anc)) continue;
        QString sig = anc;
        sig.remove(QLatin1Char('.'));
        while (sig.endsWith(QLatin1Char('0')) && sig.size() > 1) sig.chop(1);
        const QString nome =
            anc == codre ? s(rc.nome) : nomesSinteticos.value(sig, QStringLiteral("RECEITAS - ") + anc);
        tabela.insert(anc, {nome, k});
      }
      if (rc.deducaoFundeb) {
        const QString d = deducao(codre);
        analiticos.insert(d);
        tabela.insert(d, {QStringLiteral("DEDUÇÃO PARA O FUNDEB - ") + s(rc.nome).left(140), 7});
      }
    }
    TransacaoFB t(c_);
    for (auto it = tabela.cbegin(); it != tabela.cend(); ++it)
      executar(
          QStringLiteral(
              "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO, DB) VALUES (?, ?, ?, ?, 'S', 0)"),
          {it.key(), it.value().first,
           analiticos.contains(it.key()) ? QStringLiteral("A") : QStringLiteral("S"), it.value().second});
    // Budget lines, estimate and forecasts; deductions beside their revenue lines.
    int ficha = 5000;
    struct LinhaReceita {
      int ficha;
      int empresa;
      int fonte;
      QString vpa;
      qint64 mensal;
      int fichaDeducao;
    };
    QVector<LinhaReceita> linhas;
    auto criarLinha = [&](const QString& codre, int empresa, int fonte, qint64 anual, const QString& nome) {
      const int f = ++ficha;
      const Fonte& fo = kFontes[fonte];
      executar(QStringLiteral(
                   "INSERT INTO RECORC (FICHARECORC, CODRE, EMPRESA, VALOR, DB) VALUES (?, ?, ?, ?, 0)"),
               {f, codre, empresa, dinheiro(anual)});
      executar(QStringLiteral(
                   "INSERT INTO RECDIS (FICHA, FICHARECORC, CODRE, EMPRESA, ORCADA, TIPO_TCE, FONINDUSO, "
                   "FONTE_STN, COMPFR_STN, VINGRUPO, VINCODIGO, DESCRICAO, DB) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '001', ?, ?, 0)"),
               {f, f, codre, empresa, dinheiro(anual), unidadeTce_.value(empresa), s(fo.foninduso),
                s(fo.fonteStn), s(fo.compfr), s(fo.foninduso), nome.left(170)});
      QVariantList prev{f, f};
      const qint64 mes = anual / 12;
      for (int m = 1; m <= 12; ++m) prev << dinheiro(m < 12 ? mes : anual - mes * 11);
      prev << dinheiro(anual);
      executar(QStringLiteral(
                   "INSERT INTO PREREC (PK_PREREC, FICHARECORC, FICHA, TIPO, JAN, FEV, MAR, ABR, MAI, JUN, "
                   "JUL, AGO, SETE, OUT, NOV, DEZ, TOTAL, DB) VALUES (NULL, ?, ?, 'I', ?, ?, ?, ?, ?, ?, "
                   "?, ?, ?, ?, ?, ?, ?, 0)"),
               prev);
      return f;
    };
    for (const Receita& rc : kReceitas) {
      if (!temEntidade(rc.empresa)) continue;
      const qint64 mensal = static_cast<qint64>(rc.mediaMensal) * 100 * escala_;  // n entries share it
      const qint64 anual = mensal * 12;
      LinhaReceita lr{criarLinha(s(rc.codre), rc.empresa, rc.fonte, anual, s(rc.nome)),
                      rc.empresa,
                      rc.fonte,
                      s(rc.vpa),
                      mensal,
                      0};
      if (rc.deducaoFundeb) {
        lr.fichaDeducao = criarLinha(deducao(s(rc.codre)), rc.empresa, F_LIVRE, -anual / 5,
                                     QStringLiteral("DEDUÇÃO FUNDEB - ") + s(rc.nome));
        executar(
            QStringLiteral("INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, FICHA, FICHA_DEDUCAO, CODRE, "
                           "COD_TCE, PERCENTUAL, DB) VALUES (NULL, ?, ?, ?, ?, 20, 0)"),
            {lr.ficha, lr.fichaDeducao, s(rc.codre), QStringLiteral("9") + s(rc.codre)});
      }
      if (chance(25)) {  // a re-estimate by decree in the second half
        const qint64 delta = mensal / 2;
        const QDate d = diaUtil(ano_, sorteio(180, 300));
        executar(QStringLiteral("INSERT INTO RECALP (PK_RECALP, FICHA, DATA, VALOR, DECRETO, HISTORICO, DB) "
                                "VALUES (NULL, ?, ?, ?, ?, 'Reestimativa da receita', 0)"),
                 {lr.ficha, d, dinheiro(delta), QStringLiteral("%1/%2").arg(sorteio(100, 999)).arg(ano_)});
        QVariantList alt{lr.ficha, lr.ficha};
        for (int m = 1; m <= 12; ++m) alt << dinheiro(m == d.month() ? delta : 0);
        alt << dinheiro(delta);
        executar(QStringLiteral(
                     "INSERT INTO PREREC (PK_PREREC, FICHARECORC, FICHA, TIPO, JAN, FEV, MAR, ABR, MAI, "
                     "JUN, JUL, AGO, SETE, OUT, NOV, DEZ, TOTAL, DB) VALUES (NULL, ?, ?, 'A', ?, ?, ?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                 alt);
      }
      linhas.push_back(lr);
    }
    t.confirmar();
    // Receipts: a few entries a month per line, the FUNDEB deduction beside each.
    int nlanc = 0;
    for (const LinhaReceita& lr : linhas) {
      const ContaBanco& conta = contaDaFonte(lr.empresa, lr.fonte);
      const Fonte& f = kFontes[conta.fonte];
      for (int m = 1; m <= 12; ++m) {
        const int n = sorteio(1, 3) * escala_;
        for (int i = 0; i < n; ++i) {
          const QDate d = diaUtil(ano_, QDate(ano_, m, 1).dayOfYear() - 1 + sorteio(0, 25));
          const qint64 v = lr.mensal / n * sorteio(80, 120) / 100 + sorteio(0, 99);
          const bool anulacao = chance(1);
          const qint64 assinado = anulacao ? -v / 10 : v;
          const int lanc = ++nlanc;
          g_.inserir(insReceit_,
                     {lanc, lr.ficha, d, d, dinheiro(assinado),
                      anulacao ? QStringLiteral("S") : QStringLiteral("N"), conta.conta,
                      anulacao ? QStringLiteral("Anulação de receita lançada em duplicidade")
                               : QStringLiteral("Arrecadação do mês de %1").arg(s(kMeses[m - 1]))});
          ++r_.receitas;
          const QString chave = QStringLiteral("REC %1").arg(lanc);
          if (assinado > 0) {
            lancar(lr.empresa, d, 5, QStringLiteral("401"), chave, conta.balcoTce, lr.vpa, assinado,
                   QStringLiteral("Arrecadação de receita"), 0, s(f.fonteStn), s(f.compfr));
            lancar(lr.empresa, d, 5, QStringLiteral("402"), chave, QStringLiteral("6211000000000"),
                   QStringLiteral("6212100000000"), assinado, QStringLiteral("Arrecadação de receita"), 0);
          } else {
            lancar(lr.empresa, d, 5, QStringLiteral("403"), chave, lr.vpa, conta.balcoTce, -assinado,
                   QStringLiteral("Anulação de receita"), 0, {}, {}, s(f.fonteStn), s(f.compfr));
          }
          if (lr.fichaDeducao && !anulacao) {
            const int ld = ++nlanc;
            g_.inserir(insReceit_, {ld, lr.fichaDeducao, d, d, dinheiro(-v / 5), QStringLiteral("N"),
                                    conta.conta, QStringLiteral("Dedução para formação do FUNDEB")});
            ++r_.receitas;
            lancar(lr.empresa, d, 5, QStringLiteral("404"), QStringLiteral("REC %1").arg(ld),
                   QStringLiteral("3521301000000"), conta.balcoTce, v / 5,
                   QStringLiteral("Dedução do FUNDEB"), 0, {}, {}, s(f.fonteStn), s(f.compfr));
          }
        }
      }
    }
  }

  void planoDeContas() {
    g_.concluir();
    QMap<QString, QString> contas = contasPlano_;
    for (const auto& c : kContas) contas.insert(s(c[0]), s(c[1]));
    // Synthetic ancestors of every account.
    const QMap<QString, QString> analiticas = contas;
    QMap<QString, QString> todas = contas;
    for (auto it = analiticas.cbegin(); it != analiticas.cend(); ++it)
      for (int k = 1; k < nivelConta(it.key()); ++k) {
        const QString anc = ancestralConta(it.key(), k);
        if (!todas.contains(anc)) todas.insert(anc, QStringLiteral("CONTAS DO GRUPO ") + anc);
      }
    static const char* const kClasses[] = {"",
                                           "ATIVO",
                                           "PASSIVO E PATRIMÔNIO LÍQUIDO",
                                           "VARIAÇÃO PATRIMONIAL DIMINUTIVA",
                                           "VARIAÇÃO PATRIMONIAL AUMENTATIVA",
                                           "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO",
                                           "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO",
                                           "CONTROLES DEVEDORES",
                                           "CONTROLES CREDORES"};
    TransacaoFB t(c_);
    for (auto it = todas.cbegin(); it != todas.cend(); ++it) {
      const QString& b = it.key();
      const int classe = b.at(0).digitValue();
      const int nivel = nivelConta(b);
      QString titulo = it.value();
      if (nivel == 1) titulo = s(kClasses[classe]);
      QVariantList v{b,
                     titulo,
                     analiticas.contains(b) ? QStringLiteral("A") : QStringLiteral("S"),
                     nivel,
                     classe <= 4 ? 1 : (classe <= 6 ? 2 : 3),
                     classe % 2 == 1 ? QStringLiteral("D") : QStringLiteral("C"),
                     b.startsWith(QLatin1String("1111")) || b.startsWith(QLatin1String("21"))
                         ? QVariant(QStringLiteral("F"))
                         : (classe <= 2 ? QVariant(QStringLiteral("P")) : nulo())};
      for (int k = 1; k <= 10; ++k) v << ancestralConta(b, k);
      executar(QStringLiteral(
                   "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, NIVEL, GRUPO, D_C, IDENTIFICADOR_SUP_FINAN, "
                   "N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, DB) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
               v);
    }
    t.confirmar();
  }

  // Postings go straight to the batch: keeping them in memory would not scale.
  void gravarLancamento(const Posting& p) {
    const QVariant isf = p.balco.startsWith(QLatin1String("1111")) || p.balco.startsWith(QLatin1String("21"))
                             ? QVariant(QStringLiteral("F"))
                             : (p.balco.at(0) <= QLatin1Char('2') ? QVariant(QStringLiteral("P")) : nulo());
    g_.inserir(insCondia_, {p.ug, p.data, p.ie, p.evento, p.chave, p.balco, dinheiro(p.debito),
                            dinheiro(p.credito), isf, texto(p.fonte), texto(p.compfr), p.ndoc, p.data.year(),
                            QStringLiteral("1"), p.discri.left(400),
                            p.pkemp > 0 ? QVariant(p.pkemp) : QVariant(QMetaType(QMetaType::LongLong))});
    ++r_.lancamentos;
    QDate& ultima = ultimaData_[p.ug];
    if (!ultima.isValid() || p.data > ultima) ultima = p.data;
  }

  // The ledger is posted through the last month that has entries; the journal is open.
  void travarEntidades() {
    TransacaoFB t(c_);
    for (auto it = ultimaData_.cbegin(); it != ultimaData_.cend(); ++it)
      executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ?, TRAVADIARIO = NULL WHERE EMPRESA = ?"),
               {fimDoMes(it.value()), it.key()});
    t.confirmar();
  }

  ConexaoFB& c_;
  GravadorLote g_;
  int ano_;
  int escala_;
  QVector<EntidadeMovimento> entidades_;
  QRandomGenerator rng_;
  ResumoMovimento r_;
  int insDespes_, insDessub_, insNota_, insRateio_, insCondia_, insReceit_;

  int ultimoCodif_ = 0;
  qint64 ultimoPkemp_ = 0;
  int ultimaOrdem_ = 0;
  int ultimaNota_ = 1000;
  qint64 compartilhada_ = 0;
  QVector<int> fornecedoresPJ_, fornecedoresPF_;
  QHash<int, int> folha_, fichaProcessados_, fichaNaoProcessados_;
  QHash<int, QString> unidadeTce_;
  std::vector<Linha> linhas_;
  QHash<int, QVector<int>> linhasDaEmpresa_;
  std::vector<ContaBanco> contas_;
  QMap<QString, QString> contasPlano_;
  QHash<int, QVector<Licitacao>> licitacoesDaEmpresa_;
  QMap<int, QDate> ultimaData_;
};

}  // namespace

QString cpfComDigitos(const QString& base9) {
  QString n = base9;
  for (int tamanho = 9; tamanho <= 10; ++tamanho) {
    int soma = 0;
    for (int i = 0; i < tamanho; ++i) soma += n.at(i).digitValue() * (tamanho + 1 - i);
    const int resto = soma % 11;
    n += QString::number(resto < 2 ? 0 : 11 - resto);
  }
  return n;
}

ResumoMovimento gerarMovimento(ConexaoFB& conexao, int ano, quint32 semente, int escala,
                               const QVector<EntidadeMovimento>& entidades,
                               const QVector<RestoAPagar>& restosAnteriores) {
  Gerador g(conexao, ano, semente, escala, entidades);
  return g.gerar(restosAnteriores);
}

}  // namespace mavik::demo
