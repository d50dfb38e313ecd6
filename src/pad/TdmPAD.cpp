#include "pad/TdmPAD.h"

#include "pad/ValidacaoInformacoes.h"

#include "app/Erros.h"
#include "app/EscolhaEntidade.h"
#include "app/FuncoesTexto.h"
#include "app/Interacao.h"
#include "app/Mensagens.h"
#include "app/SalvarQuery.h"
#include "app/Tdm.h"
#include "pad/LogErrosXML.h"

#include <QDir>
#include <QSqlQuery>

namespace mavik {
namespace {

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString expressaoContrato(const QString& contratoPad) {
  return contratoPad == u"C" ? QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)")
                             : QStringLiteral("CTR.CONTRATONUM");
}

QString comBarra(const QString& pasta) {
  QString p = QDir::fromNativeSeparators(pasta);
  if (!p.isEmpty() && !p.endsWith(u'/')) p += QLatin1Char('/');
  return p;
}

}  // namespace

TdmPAD::TdmPAD(Tdm& dm)
    : pastaExecutavel(dm.configuracao().ambiente().pastaExecutavel),
      dm_(dm),
      param_(dm.Conexao(), QStringLiteral("MAVIK_PARAM")) {
  ValidaInformacoes = &mavik::ValidaInformacoes;
}

TdmPAD::~TdmPAD() = default;

ConexaoFB& TdmPAD::conexao() { return dm_.Conexao(); }

QString TdmPAD::arquivoLogInicio() const { return comBarra(pastaExecutavel) + kLogErrosInicio; }

QString TdmPAD::arquivoLogUltimaExecucao() const {
  return pastaAtual.isEmpty() ? kLogErrosUltimaExecucao : comBarra(pastaAtual) + kLogErrosUltimaExecucao;
}

void TdmPAD::lerParametrosGerais() {
  ParametrosPAD p;
  QSqlQuery q = conexao().consultar(QStringLiteral(
      "SELECT CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, MUNICIPIO, FORMA_IMPORTA_ARQAUX, PATH_ARQUIVO_EXEC_UG, "
      "PATH_ARQUIVO_MGS_UG, CONTRATO_PAD FROM MAVIK_PARAM WHERE TIPO = 'C' ORDER BY PK_MAVIK_PARAM"));
  if (q.next()) {
    p.contaDisp =
        texto(q.value(0)) == u"R" ? QStringLiteral("a.CONTA, ") : QStringLiteral("a.CONTAC as CONTA, ");
    p.cadRelacFicha = texto(q.value(1)) == u"S" ? QStringLiteral("S") : QStringLiteral("N");
    p.rubZeros = texto(q.value(2));
    p.municipio = texto(q.value(3));
    p.formaImportaArqAux = texto(q.value(4));
    p.pathArquivoExecUG = texto(q.value(5));
    p.pathArquivoMgsUG = texto(q.value(6));
    p.contratoPad = expressaoContrato(texto(q.value(7)));
  }
  parametros = p;
}

void TdmPAD::aplicarParametroDaEscolha(const QString& tipoEntidade, int codigo) {
  const QString tipo = tipoEntidade == u"G" ? QStringLiteral("G") : QStringLiteral("E");
  QSqlQuery q = conexao().consultar(
      QStringLiteral(
          "SELECT CONTRATO_PAD FROM MAVIK_PARAM WHERE TIPO = ? AND EMPRESA = ? ORDER BY PK_MAVIK_PARAM"),
      {tipo, codigo});
  if (q.next()) parametros.contratoPad = expressaoContrato(texto(q.value(0)));
}

bool TdmPAD::salvarParam(QString& mensagem, bool& erro) {
  erro = false;
  if (!emEdicao_ || !param_.aberta() || param_.quantidade() == 0) {
    mensagem = QStringLiteral("Altere o registro para gravar.");
    return false;
  }
  const QString licano = texto(param_.valor(0, QStringLiteral("LICANO")));
  if (!licano.isEmpty() && licano.size() < 4) {
    mensagem = QStringLiteral("Informe o ano com 4 dígitos.");
    return false;
  }
  const QVariant municipio = param_.valor(0, QStringLiteral("MUNICIPIO"));
  if (!municipio.isNull())
    param_.definirValor(0, QStringLiteral("MUNICIPIO"), TiraAcento(municipio.toString().trimmed()));
  erro = true;
  try {
    if (!SalvarQuery(conexao(), {&param_})) {
      mensagem = QStringLiteral(
          "Erro ao Gravar o Regitro. Entre em contato com seu representante ou suporte técnico.");
      return false;
    }
  } catch (const ErroMavik& e) {
    mensagem = QStringLiteral("Erro: ") + e.mensagem();
    return false;
  }
  emEdicao_ = false;
  erro = false;
  mensagem = QStringLiteral("Configuração salva com sucesso.");
  return true;
}

bool TdmPAD::SALVAR_PARAM() {
  QString mensagem;
  bool erro = false;
  const bool salvo = salvarParam(mensagem, erro);
  Mensagem(mensagem, salvo ? TipoMensagem::Informacao : erro ? TipoMensagem::Erro : TipoMensagem::Aviso);
  return salvo;
}

void TdmPAD::CARREGA_DADOS(const QString& tipo, std::optional<int> empresa) {
  if (emEdicao_) {
    QString mensagem;
    bool erro = false;
    if (!salvarParam(mensagem, erro)) Mensagem(mensagem, TipoMensagem::Erro);
  }
  // Bound values in place of the typed ones: the row of this type and code.
  const int codigo = empresa.value_or(0);
  param_.abrir(QStringLiteral(" WHERE TIPO = ? AND COALESCE(EMPRESA, 0) = ? ORDER BY PK_MAVIK_PARAM"),
               {tipo, codigo});
  if (param_.quantidade() == 0) {
    const int linha = param_.inserir();
    param_.definirValor(linha, QStringLiteral("TIPO"), tipo);
    param_.definirValor(linha, QStringLiteral("EMPRESA"), empresa ? QVariant(*empresa) : QVariant());
  }
  emEdicao_ = true;
}

QVariant TdmPAD::param(const QString& coluna) const { return param_.valor(0, coluna); }

void TdmPAD::definirParam(const QString& coluna, const QVariant& valor) {
  param_.definirValor(0, coluna, valor);
  emEdicao_ = true;
}

bool TdmPAD::ValidaGerarPADPor(const SelecaoPAD& selecao, QStringList* memo) {
  EscolhaEntidade escolha(conexao());
  if (!escolha.ValidaGerarPADPor(selecao.geraPor, selecao.codEntidade, selecao.codGrupo, memo)) return false;
  ctx.TipoEntidade = escolha.TipoEntidade;
  ctx.CodGrpEnt = escolha.CodGrpEnt;
  return true;
}

void registrarTdmPAD() {
  ContextoAplicacao::registrarModulo(
      Modulo::PAD, [](ContextoAplicacao& contexto) { return std::make_unique<TdmPAD>(contexto.dm()); });
}

}  // namespace mavik
