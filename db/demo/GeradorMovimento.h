#pragma once
// The year's movement generator of the demo, shared by the files that write its rows:
// one file per domain (budget registers, creditors, procurement and contracts,
// expenditure, revenue, ledger). The generator is one object because every domain draws
// from the same random sequence, in a fixed order: the same seed and scale give the same
// databases, byte for byte.

#include "DemoGravador.h"
#include "DemoMovimento.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <map>
#include <tuple>
#include <vector>

namespace mavik::demo::movimento {

// Sources of resources of the demo budget.
struct Fonte {
  const char* fonteStn;  // "d.ddd"
  const char* compfr;
  const char* foninduso;
  const char* descricao;
};

inline constexpr Fonte kFontes[] = {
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

// A budget action of the demo (organ, unit, classification) and the lines it opens.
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

// Economic classes of the demo's budget lines, with their ledger accounts.
struct Elemento {
  const char* catec;  // "C.G.MM.EE"
  const char* nome;
  const char* desdobros;  // breakdowns used, two digits each, ';'
  const char* vpd;        // account debited on liquidation
  const char* passivo;    // account credited on liquidation
  bool pessoal;
};

inline constexpr Elemento kElementos[] = {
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

inline constexpr const char* kMeses[] = {"janeiro",  "fevereiro", "março",    "abril",
                                         "maio",     "junho",     "julho",    "agosto",
                                         "setembro", "outubro",   "novembro", "dezembro"};

inline QString s(const char* t) { return QString::fromUtf8(t); }

// Cents as the decimal text the NUMERIC parameters take ("-1234.05").
inline QString dinheiro(qint64 centavos) {
  const qint64 a = centavos < 0 ? -centavos : centavos;
  return QStringLiteral("%1%2.%3")
      .arg(centavos < 0 ? QStringLiteral("-") : QString())
      .arg(a / 100)
      .arg(a % 100, 2, 10, QLatin1Char('0'));
}

inline QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }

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
inline QVariant texto(const QString& t) { return t.isEmpty() ? nulo() : QVariant(t); }

inline QStringList partes(const char* lista) { return s(lista).split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// A day of the year from a day index, moved off weekends (to the Monday before the end
// of the year or the previous Friday).
QDate diaUtil(int ano, int indice);

inline QDate fimDoMes(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// Court-style accounting event codes of the demo's entries. The journal file derives the
// document type from them: commitments (type 1), liquidations (2), payments (3), the
// rest (0).
namespace evento {
inline constexpr const char* kAbertura = "0.R.001";
inline constexpr const char* kReceita = "1.R.001";
inline constexpr const char* kAnulacaoReceita = "1.R.002";
inline constexpr const char* kDeducaoReceita = "1.R.003";
inline constexpr const char* kEmpenho = "2.R.001";
inline constexpr const char* kReforco = "2.R.002";
inline constexpr const char* kAnulacaoEmpenho = "2.R.005";
inline constexpr const char* kPagamento = "3.R.004";
inline constexpr const char* kPagamentoProcessado = "3.R.009";
inline constexpr const char* kPagamentoNaoProcessado = "3.R.013";
inline constexpr const char* kLiquidacao = "3.R.040";
inline constexpr const char* kEstornoLiquidacao = "3.R.041";
inline constexpr const char* kLiquidacaoResto = "3.R.044";
inline constexpr const char* kPrevisaoReceita = "5.R.001";
inline constexpr const char* kReestimativa = "5.R.002";
inline constexpr const char* kDotacao = "5.R.010";
inline constexpr const char* kCreditoAdicional = "5.R.011";
inline constexpr const char* kAnulacaoDotacao = "5.R.012";
inline constexpr const char* kRepasseConcedido = "7.R.001";
inline constexpr const char* kRepasseRecebido = "7.R.002";
inline constexpr const char* kRecolhimentoRetencao = "8.R.001";
inline constexpr const char* kAdiantamento = "8.R.002";
inline constexpr const char* kDevolucaoAdiantamento = "8.R.003";
inline constexpr const char* kCaucaoRecebida = "8.R.004";
inline constexpr const char* kDevolucaoCaucao = "8.R.005";
inline constexpr const char* kDepositoJudicial = "8.R.006";
inline constexpr const char* kEncerramentoResultado = "9.R.031";
inline constexpr const char* kEncerramentoReceita = "9.R.032";
inline constexpr const char* kEncerramentoDespesa = "9.R.033";
inline constexpr const char* kInscricaoRestos = "9.R.034";
}  // namespace evento

// Ledger accounts the generator's domains share.
namespace conta {
inline constexpr const char* kResultado = "2371101000000";             // the year's surplus or deficit
inline constexpr const char* kResultadosAnteriores = "2371201000000";  // previous years' results
inline constexpr const char* kInssRetido = "2188101010000";            // withheld at payment
inline constexpr const char* kIssRetido = "2188103010000";             // withheld, not yet paid out
inline constexpr const char* kCaucoes = "2188108010000";               // guarantees received
inline constexpr const char* kAdiantamentos = "1138101000000";         // advances to employees
inline constexpr const char* kDepositosJudiciais = "1135101000000";    // judicial deposits
inline constexpr const char* kCreditoDisponivel = "6221100000000";
// The appropriation and its alterations, each kind apart.
inline constexpr const char* kDotacaoInicial = "5221101000000";
inline constexpr const char* kSuplementares = "5221201000000";
inline constexpr const char* kEspeciais = "5221202000000";
inline constexpr const char* kEspeciaisReabertos = "5221203000000";
inline constexpr const char* kExtraordinarios = "5221204000000";
inline constexpr const char* kAnulacaoDotacao = "5221901000000";
inline constexpr const char* kRemanejamentos = "5221902010000";
inline constexpr const char* kTransposicoes = "5221902020000";
inline constexpr const char* kTransferencias = "5221902030000";
inline constexpr const char* kEmpenhadoALiquidar = "6221301000000";
inline constexpr const char* kEmpenhadoAPagar = "6221303000000";
inline constexpr const char* kEmpenhadoPago = "6221304000000";
inline constexpr const char* kReceitaARealizar = "6211000000000";
inline constexpr const char* kReceitaRealizada = "6212100000000";
// Deductions of the realised revenue, apart from it: the FUNDEB share, restitutions.
inline constexpr const char* kDeducaoFundeb = "6213101000000";
inline constexpr const char* kDeducaoRestituicao = "6213102000000";
inline constexpr const char* kRpnpALiquidar = "6311000000000";
inline constexpr const char* kRpnpAPagar = "6313000000000";
inline constexpr const char* kRpnpPagos = "6314000000000";
inline constexpr const char* kRppAPagar = "6321000000000";
inline constexpr const char* kRppPagos = "6322000000000";
}  // namespace conta

// The indicator of the financial balance sheet of an account: "F" for cash, short-term
// receivables of the treasury (1.1.3) and short-term liabilities (2.1), "P" for the other
// balance-sheet accounts, none for the rest.
inline QString indicadorFinanceiro(const QString& balco) {
  if (balco.startsWith(QLatin1String("1111")) || balco.startsWith(QLatin1String("113")) ||
      balco.startsWith(QLatin1String("21")))
    return QStringLiteral("F");
  return balco.at(0) <= QLatin1Char('2') ? QStringLiteral("P") : QString();
}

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
  qint64 dotacao = 0;  // initial appropriation, in cents
  QString credito;     // "ES" opened by a special credit, "EX" by an extraordinary one; empty ordinary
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

class Gerador {
 public:
  Gerador(ConexaoFB& c, int ano, quint32 semente, int escala, const QVector<EntidadeMovimento>& entidades);
  ResumoMovimento gerar(const QVector<RestoAPagar>& restos, const QVector<SaldoContabil>& saldos);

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

  // Budget registers (DemoOrcamento.cpp).
  void cadastros();
  void linhasOrcamentarias();
  void contasBancarias();
  bool temEntidade(int codigo) const;
  const ContaBanco& contaDaFonte(int empresa, int fonte) const;

  // Creditors and the responsible persons of the register (DemoCredores.cpp).
  QString nomePessoa();
  QString novoCpf();
  QString novoCnpj();
  int inserirCredor(const QString& nome, bool pessoaFisica, const QString& cargo = {},
                    const QString& crc = {});
  void credores();

  // Procurements, contracts, the consortium and the agreement (DemoLicitacoes.cpp).
  void licitacoes();

  // Commitments, liquidations and payments, this year's and the previous years' (DemoDespesa.cpp).
  QString historico(const Linha& l, const QDate& data);
  // Liquidations and payments of one commitment amount; returns what was left unpaid.
  struct Saldo {
    qint64 naoLiquidado;
    qint64 liquidadoNaoPago;
    QDate ultimaLiquidacao;
  };
  Saldo liquidarEPagar(qint64 pkemp, int nempg, int empresa, int fonte, const QDate& inicio, qint64 total,
                       const QString& produ, const Elemento* el, bool resto, const QString& passivo);
  void restosAPagar(const QVector<RestoAPagar>& restos);
  struct Empenho {
    QDate data;
    int linha;
    int ordem;
  };
  QVariantList movimentoDoEmpenho(const QVariantList& empenho, const QDate& data, qint64 centavos,
                                  const QString& descricao);
  void empenhos();

  // Budget alterations and their decrees (DemoDecretos.cpp). The year's decrees are
  // planned after the budget lines; each commitment then reserves its amount on its
  // line, and a commitment that would pass what the line may still commit gets a
  // supplement in that month's supplement decree; all are written after the commitments.
  struct AlteracaoDemo {
    int linha;  // index into linhas_
    int ie;
    qint64 centavos;  // negative removes
    QString tipoAnula, origem, reabSaldo;
    int decretoOriginal = -1;  // a cancellation: index into decretos_ of the entry it cancels
  };
  struct DecretoDemo {
    int empresa;
    QDate data;
    QString lei;
    QDate dataLei;
    QString tipoMov;
    QVector<AlteracaoDemo> alteracoes;
    int chave = 0;
  };
  void planejarDecretos();
  int novoDecreto(int empresa, const QDate& data, const QString& lei, const QDate& dataLei,
                  const QString& tipoMov = {});
  void alterar(int decreto, const AlteracaoDemo& a);
  void reservarDotacao(int linha, const QDate& data, qint64 centavos);
  void gravarDecretos();
  std::vector<DecretoDemo> decretos_;
  QHash<int, QVector<QPair<QDate, qint64>>> acrescimosDaLinha_;  // additions by date
  QHash<int, qint64> reducoesDaLinha_;                           // every reduction, whatever its date
  QHash<int, qint64> empenhadoDaLinha_;
  QMap<QPair<int, int>, int> suplementoDoMes_;  // (entity, month) -> that month's supplement decree
  QString leiOrcamentaria_;
  QDate dataLeiOrcamentaria_;
  int ultimaLei_ = 0;

  // Revenue codes, budget lines, forecasts and receipts (DemoReceita.cpp).
  void receitas();

  // The ledger: postings, opening balances, chart of accounts, locks (DemoContabil.cpp).
  void lancar(int ug, const QDate& data, int ie, const QString& evento, const QString& chave,
              const QString& debito, const QString& credito, qint64 centavos, const QString& discri,
              qint64 pkemp, const QString& fonteDeb = {}, const QString& compDeb = {},
              const QString& fonteCred = {}, const QString& compCred = {});
  void planoDeContas();
  void gravarLancamento(const Posting& p);
  void travarEntidades();

  // The ledger's own entries (DemoRazao.cpp): the opening balances, the budget and its
  // alterations, withholdings paid out, an advance, the council's monthly transfer, and
  // the year-end closing. Amounts drawn for them come from the ledger's own random
  // sequence, so that they leave the other domains' rows as they are.
  void aberturas(const QVector<RestoAPagar>& restos, const QVector<SaldoContabil>& saldos);
  void razaoDoAno(const QVector<SaldoContabil>& saldos);
  void encerramento();
  // One side of a multi-line entry: the amount (debits less credits) on its side.
  void lancarLado(int ug, const QDate& data, int ie, const QString& evento, const QString& chave,
                  const QString& balco, qint64 liquido, const QString& fonte, const QString& compfr,
                  const QString& discri);
  // A revenue forecast (initial or re-estimate) for the ledger's budget entries.
  struct PrevisaoDemo {
    int empresa;
    QDate data;
    qint64 centavos;  // negative for a deduction's forecast
    bool adicional;
    int numero;
  };
  std::vector<PrevisaoDemo> previsoes_;
  // The ledger's running balances (debits less credits) per entity, account, source and
  // complement, from which the closing entries and the next year's openings come.
  std::map<std::tuple<int, QString, QString, QString>, qint64> saldos_;
  QMap<QPair<int, int>, qint64> retidoNoMes_;  // (entity, month) -> INSS withheld at payment
  int bloco_ = 0;                              // accounting block of the entry being written
  QString documentoAtual_;                     // the document the block belongs to
  void novoBloco() {
    ++bloco_;
    documentoAtual_.clear();
  }

  ConexaoFB& c_;
  GravadorLote g_;
  int ano_;
  int escala_;
  QVector<EntidadeMovimento> entidades_;
  QRandomGenerator rng_;
  QRandomGenerator rngRazao_;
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

}  // namespace mavik::demo::movimento
