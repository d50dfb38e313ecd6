/*
 * Supplies the parts of the PAD module that surround a run: the settings read from MAVIK_PARAM,
 * the choice of entity or group, the log file paths and the module's registration. Control goes
 * from the general settings to the choice and then to that choice's own contract expression, all
 * kept in public members that later steps read. The general expression is remembered apart,
 * because the one in `parametros` is replaced for each choice.
 */
#include "pad/TdmPAD.h"

#include "pad/ValidacaoInformacoes.h"

#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "app/Mensagens.h"
#include "app/banco/SalvarQuery.h"
#include "app/banco/Tdm.h"
#include "app/erros/Erros.h"
#include "app/texto/ArquivoTexto.h"
#include "app/texto/FuncoesTexto.h"
#include "pad/LogErrosXML.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>

namespace mavik {
namespace {

// A null and a blank column both become an empty string, and padding is cut, so one-letter flags
// can be compared directly.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// Returns SQL text, not a value: "C" selects the first four characters of the contract code;
// anything else, blank included, selects the contract number.
QString expressaoContrato(const QString& contratoPad) {
  return contratoPad == u"C" ? QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)")
                             : QStringLiteral("CTR.CONTRATONUM");
}

// An empty folder stays empty instead of becoming "/", which would turn a relative file name into
// one at the root.
QString comBarra(const QString& pasta) {
  QString p = QDir::fromNativeSeparators(pasta);
  if (!p.isEmpty() && !p.endsWith(u'/')) p += QLatin1Char('/');
  return p;
}

}  // namespace

TdmPAD::TdmPAD(Tdm& dm)
    : pastaExecutavel(dm.configuracao().ambiente().pastaExecutavel),
      pastaDadosUsuario(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
      dm_(dm),
      parametrosMavik_(dm.Conexao()) {
  // The qualified name is needed: inside the class the plain name means this member, which hides
  // the free function.
  ValidaInformacoes = &mavik::ValidaInformacoes;
}

TdmPAD::~TdmPAD() = default;

ConexaoFB& TdmPAD::conexao() { return dm_.Conexao(); }

QString TdmPAD::arquivoLogInicio() const { return comBarra(pastaExecutavel) + kLogErrosInicio; }

QString TdmPAD::arquivoLogUltimaExecucao() const {
  return pastaAtual.isEmpty() ? kLogErrosUltimaExecucao : comBarra(pastaAtual) + kLogErrosUltimaExecucao;
}

// The returned path tells where the log really went. Only a path that differs from the requested
// one is remembered, and just once, however often the log is rewritten.
void TdmPAD::gravarLog(const QString& arquivo) {
  const QString gravado = gravarLogErrosOuAlternativo(arquivo, erros, pastaDadosUsuario);
  if (gravado != arquivo && !logsRedirecionados_.contains(gravado)) logsRedirecionados_ << gravado;
}

void TdmPAD::lerParametrosGerais() {
  // Filled apart and then assigned whole, so nothing of an earlier reading survives; without a 'C'
  // row the defaults of ParametrosPAD apply.
  ParametrosPAD p;
  QSqlQuery q = conexao().consultar(QStringLiteral(
      "SELECT CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, MUNICIPIO, FORMA_IMPORTA_ARQAUX, PATH_ARQUIVO_EXEC_UG, "
      "PATH_ARQUIVO_MGS_UG, CONTRATO_PAD FROM MAVIK_PARAM WHERE TIPO = 'C' ORDER BY PK_MAVIK_PARAM"));
  // With several 'C' rows, the one with the lowest key is used.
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
  contratoPadGeral_ = p.contratoPad;
}

// A type other than "G" is looked up as "E". A row that exists but has a blank CONTRATO_PAD still
// wins and gives CTR.CONTRATONUM; the general expression serves only when there is no row.
void TdmPAD::aplicarParametroDaEscolha(const QString& tipoEntidade, int codigo) {
  const QString tipo = tipoEntidade == u"G" ? QStringLiteral("G") : QStringLiteral("E");
  QSqlQuery q = conexao().consultar(
      QStringLiteral(
          "SELECT CONTRATO_PAD FROM MAVIK_PARAM WHERE TIPO = ? AND EMPRESA = ? ORDER BY PK_MAVIK_PARAM"),
      {tipo, codigo});
  // Every run starts from the general row's expression: a choice's own row never
  // carries over to the next run.
  if (!contratoPadGeral_) contratoPadGeral_ = parametros.contratoPad;
  parametros.contratoPad = q.next() ? expressaoContrato(texto(q.value(0))) : *contratoPadGeral_;
}

bool TdmPAD::SALVAR_PARAM() { return parametrosMavik_.SALVAR_PARAM(); }

void TdmPAD::CARREGA_DADOS(const QString& tipo, std::optional<int> empresa) {
  parametrosMavik_.CARREGA_DADOS(tipo, empresa);
}

// Must succeed before TEM_ERRO, which builds the entity filter from the two fields set here. A
// refused choice leaves the earlier ones in place.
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
