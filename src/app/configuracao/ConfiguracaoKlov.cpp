/*
 * Finds which KLOV.INI applies, answers its keys with their defaults, and builds database folders
 * from them. Construction locates the file once: the base one, or a per-user copy under APPDATA
 * when terminal services are on. Both stay loaded, iniBase_ for the base file and ini_ for the one
 * in use, and they can differ because the copy is made only once. Folder building goes through
 * valor(), so it follows the file in use and its defaults.
 */
#include "app/configuracao/ConfiguracaoKlov.h"

#include "app/banco/AnexacaoFB.h"
#include "app/banco/VigiaChamadasFB.h"
#include "app/erros/Erros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace mavik {
namespace {

const QString kSecao = QStringLiteral("KLOV");
const QString kNomeIni = QStringLiteral("KLOV.INI");
const QString kNomeMavikParam = QStringLiteral("MAVIKPARAM.ini");

// An empty folder stays empty; adding a separator would turn it into the root.
QString comSeparador(const QString& pasta) {
  if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))) return pasta;
  return pasta + QDir::separator();
}

// A number of seconds of the section MAVIK.
struct LimiteSegundos {
  const char* chave;
  int minimo;
  int maximo;
  int padrao;
};
constexpr LimiteSegundos kLimiteConexao{"TEMPO_LIMITE_CONEXAO", 1, 600, kTempoLimiteConexaoPadrao};
constexpr LimiteSegundos kLimiteResposta{"TEMPO_LIMITE_RESPOSTA", 0, kTempoLimiteRespostaMaximo,
                                         kTempoLimiteRespostaPadrao};

// Separator of the workstation's own folders (the "\" of the suite on Windows).
QString separadorLocal() { return QString(QDir::separator()); }

}  // namespace

QString cortarNoMarcadorKlov8(const QString& texto) {
  const qsizetype pos = texto.indexOf(QStringLiteral("KLOV_8"), 0, Qt::CaseInsensitive);
  if (pos < 0) return texto;
  return texto.left(pos) + QStringLiteral("KLOV_8");
}

AmbienteExecucao AmbienteExecucao::doProcesso(const QString& arquivoConfig) {
  AmbienteExecucao a;
  a.pastaExecutavel = comSeparador(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
  // Made absolute here so that a later change of the working directory does not point to another
  // file.
  if (!arquivoConfig.isEmpty()) a.arquivoBase = QFileInfo(arquivoConfig).absoluteFilePath();
  const auto ambiente = QProcessEnvironment::systemEnvironment();
  QString appData = ambiente.value(QStringLiteral("APPDATA"));
  if (appData.isEmpty())
    appData = QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  a.variaveis.insert(QStringLiteral("APPDATA"), appData);
  a.variaveis.insert(QStringLiteral("USERDOMAIN"), ambiente.value(QStringLiteral("USERDOMAIN")));
  return a;
}

ConfiguracaoKlov::ConfiguracaoKlov(AmbienteExecucao ambiente) : ambiente_(std::move(ambiente)) {
  // An injected folder may lack the final separator, yet arquivoBase() appends the file name
  // directly to it and the municipality lookup counts items from its end.
  ambiente_.pastaExecutavel = comSeparador(ambiente_.pastaExecutavel);
  localizar();
}

QString ConfiguracaoKlov::arquivoBase() const {
  return ambiente_.arquivoBase.isEmpty() ? ambiente_.pastaExecutavel + kNomeIni : ambiente_.arquivoBase;
}

void ConfiguracaoKlov::localizar() {
  const QString base = arquivoBase();
  // The folder "beside the executable": that of the file named by --config when given.
  const QString pastaBase = comSeparador(QDir::toNativeSeparators(QFileInfo(base).absolutePath()));
  iniBase_ = ArquivoIni(base);
  pastaIni_ = pastaBase;
  arquivoIni_ = base;

  const QString appData = ambiente_.variaveis.value(QStringLiteral("APPDATA"));
  // Only a capital S turns this on. The switch is read from the base file, since the per-user copy
  // has not been located yet.
  if (iniBase_.ler(kSecao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")) == QLatin1String("S") &&
      !appData.isEmpty()) {
    // The separator follows the style of APPDATA itself, not that of the platform, so an injected
    // path stays consistent.
    const QString sep = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
    QString pasta = appData + sep + QStringLiteral("QUENDARI") + sep;
    const QString dominio = ambiente_.variaveis.value(QStringLiteral("USERDOMAIN")).trimmed().toUpper();
    const bool porMunicipio =
        iniBase_.ler(kSecao, QStringLiteral("TERMINAL_SERVICES_INSTALL_QUENDARI_CIDADE_KLOV_EXES"),
                     QStringLiteral("N")) == QLatin1String("S") ||
        (!ambiente_.dominioInterno.trimmed().isEmpty() &&
         dominio == ambiente_.dominioInterno.trimmed().toUpper());
    if (porMunicipio) {
      // The municipality's folder is the third item from the end of the executable's
      // folder ("...\CIDADE\EXES\" gives CIDADE); both separators are accepted.
      QString caminho = ambiente_.pastaExecutavel;
      caminho.replace(QLatin1Char(' '), QLatin1Char('_'));
      const QStringList itens = caminho.split(QRegularExpression(QStringLiteral("[\\\\/]")));
      if (itens.size() > 2) {
        const QString municipio = itens.at(itens.size() - 3);
        if (!municipio.trimmed().isEmpty()) pasta += municipio + sep;
      }
    }
    pasta += QStringLiteral("KLOV_8") + sep;
    const QString copia = pasta + kNomeIni;
    if (!QFile::exists(copia)) {
      // Created once from the file beside the executable; never overwritten.
      if (QDir().mkpath(pasta)) QFile::copy(base, copia);
    }
    // Checked again because creating the folder or copying may have failed; the base file then
    // stays in use.
    if (QFile::exists(copia)) {
      pastaIni_ = pasta;
      arquivoIni_ = copia;
    }
  }
  ini_ = ArquivoIni(arquivoIni_);
}

// Reads both files again at the paths already chosen; it does not repeat the search, so a changed
// TERMINAL_SERVICES does not move to another file.
void ConfiguracaoKlov::recarregar() {
  iniBase_ = ArquivoIni(arquivoBase());
  ini_ = ArquivoIni(arquivoIni_);
}

// Defaults apply only when a key is absent: one present but empty returns an empty text. The
// TABDEF keys fall back to their general counterparts, with the database path cut at the KLOV_8
// marker.
QString ConfiguracaoKlov::valor(const QString& chave) const {
  const QString c = chave.toUpper();
  auto ler = [this](const QString& k, const QString& padrao) { return ini_.ler(kSecao, k, padrao); };
  if (c == QLatin1String("SO_SERVIDOR")) return ler(chave, QStringLiteral("WINDOWS"));
  if (c == QLatin1String("SERVIDORTABDEF")) return ler(chave, ler(QStringLiteral("Servidor"), {}));
  if (c == QLatin1String("CAMINHO_BASE_DADOS_TABDEF"))
    return ler(chave, cortarNoMarcadorKlov8(ler(QStringLiteral("Caminho_Base_Dados"), {})));
  if (c == QLatin1String("DIRETORIO_SERVIDOR_TABDEF"))
    return ler(chave, ler(QStringLiteral("Diretorio_Servidor"), {}));
  if (c == QLatin1String("DLL")) return ler(chave, QStringLiteral("fbclient.dll"));
  if (c == QLatin1String("TERMINAL_SERVICES") ||
      c == QLatin1String("TERMINAL_SERVICES_INSTALL_QUENDARI_CIDADE_KLOV_EXES"))
    return ler(chave, QStringLiteral("N"));
  if (c == QLatin1String("TIPO")) return ler(chave, QStringLiteral("TERMINAL"));
  return ler(chave, {});  // Ano, Servidor, Caminho_Base_Dados, Diretorio_Servidor
}

namespace {

// The value of the key, or the default when it is absent, empty or out of range (then
// with the warning).
int lerSegundos(const ArquivoIni& ini, const LimiteSegundos& l, const QString& arquivo, QString* aviso) {
  const QString texto = ini.ler(QStringLiteral("MAVIK"), QLatin1String(l.chave)).trimmed();
  if (texto.isEmpty()) return l.padrao;
  bool ok = false;
  const int segundos = texto.toInt(&ok);
  // Text that is not a whole number takes the same way out as a value beyond the limits. For
  // TEMPO_LIMITE_CONEXAO, 600 is accepted, while 601 and "abc" give the default and a warning.
  if (ok && segundos >= l.minimo && segundos <= l.maximo) return segundos;
  if (aviso)
    *aviso = QStringLiteral(
                 "%1=\"%2\" na seção [MAVIK] de %3 está fora do intervalo de %4 a %5 segundos; "
                 "será usado o padrão de %6 segundos.")
                 .arg(QLatin1String(l.chave), texto, QDir::toNativeSeparators(arquivo))
                 .arg(l.minimo)
                 .arg(l.maximo)
                 .arg(l.padrao);
  return l.padrao;
}

}  // namespace

int ConfiguracaoKlov::tempoLimiteConexao() const {
  return lerSegundos(ini_, kLimiteConexao, arquivoIni_, nullptr);
}

int ConfiguracaoKlov::tempoLimiteResposta() const {
  return lerSegundos(ini_, kLimiteResposta, arquivoIni_, nullptr);
}

// Runs the same reading as the two getters, this time collecting the warning, so a warning appears
// exactly when a getter replaces a written value. An absent or empty key gives none.
QStringList ConfiguracaoKlov::avisosTempoLimite() const {
  QStringList avisos;
  for (const LimiteSegundos& l : {kLimiteConexao, kLimiteResposta}) {
    QString aviso;
    lerSegundos(ini_, l, arquivoIni_, &aviso);
    if (!aviso.isEmpty()) avisos << aviso;
  }
  return avisos;
}

QString ConfiguracaoKlov::anoBase() const { return iniBase_.ler(kSecao, QStringLiteral("Ano")); }

QString ConfiguracaoKlov::dllBase() const {
  return iniBase_.ler(kSecao, QStringLiteral("DLL"), QStringLiteral("fbclient.dll"));
}

QString ConfiguracaoKlov::CaminhoPorTipo(const QString& tipo) const {
  static const QRegularExpression forma(QStringLiteral("^(B|D|TB|TD|BA|DA)(\\d*)$"));
  const auto m = forma.match(tipo.trimmed().toUpper());
  // The pattern allows digits after any kind; this check keeps them for BA and DA only. B2 fails
  // on its length and TB2 on its last letter, while BA2 passes.
  if (!m.hasMatch() || (!m.captured(2).isEmpty() && m.captured(1).size() != 2) ||
      (!m.captured(2).isEmpty() && !m.captured(1).endsWith(QLatin1Char('A'))))
    throw ErroMavik(QStringLiteral("Tipo de caminho desconhecido: ") + tipo);
  const QString letras = m.captured(1);
  const QString servidor = valor(QStringLiteral("Servidor"));
  const QString caminhoBase = valor(QStringLiteral("Caminho_Base_Dados"));
  // This separator is for paths as the database server sees them; folders reached from the
  // workstation use separadorLocal() instead.
  const QString sep = valor(QStringLiteral("SO_Servidor")).toUpper() == QLatin1String("LINUX")
                          ? QStringLiteral("/")
                          : QStringLiteral("\\");

  if (letras == QLatin1String("TB") || (letras == QLatin1String("TD") && servidor.isEmpty())) {
    QString pasta = servidor.isEmpty() ? cortarNoMarcadorKlov8(caminhoBase)
                                       : valor(QStringLiteral("Caminho_Base_Dados_TABDEF"));
    if (!pasta.endsWith(sep)) pasta += sep;
    pasta += QStringLiteral("TABDEF") + sep;
    return servidor.isEmpty() ? pasta : valor(QStringLiteral("ServidorTABDEF")) + QLatin1Char(':') + pasta;
  }
  if (letras == QLatin1String("TD")) {
    const QString local = separadorLocal();
    QString pasta = cortarNoMarcadorKlov8(valor(QStringLiteral("Diretorio_Servidor_TABDEF")));
    if (!pasta.endsWith(local)) pasta += local;
    pasta += QStringLiteral("TABDEF") + local;
    // This is the one kind whose folder is created on request; the others only compose a text.
    if (!QDir(pasta).exists() && !QDir().mkpath(pasta))
      throw ErroMavik(QStringLiteral("Não é possível criar o diretório: ") + pasta);
    return pasta;
  }

  // B, D, BA, DA and the numbered BAn, DAn: the folder of year Y, Y-1 or Y-n.
  bool ok = false;
  // Read only after TB and TD have returned, so those two work even when the year is missing or
  // wrong.
  const int ano = valor(QStringLiteral("Ano")).trimmed().toInt(&ok);
  if (!ok || ano <= 0)
    throw ErroMavik(QStringLiteral("O ano do exercício (Ano) não está informado corretamente no arquivo ") +
                    arquivoIni_ + QLatin1Char('.'));
  int anoPasta = ano;
  // With Ano=2024, B gives ARQ2024, BA gives ARQ2023 and BA3 gives ARQ2021.
  if (letras.endsWith(QLatin1Char('A')))
    anoPasta = ano - (m.captured(2).isEmpty() ? 1 : m.captured(2).toInt());
  const QString arq = QStringLiteral("ARQ") + QString::number(anoPasta);
  const bool estacao = letras.startsWith(QLatin1Char('D'));
  // Tested before the workstation case, so without a server D and B share one folder. No separator
  // is put before ARQ: the configured path must already end with one.
  if (servidor.isEmpty()) return caminhoBase + arq + sep;
  if (estacao) return valor(QStringLiteral("Diretorio_Servidor")) + arq + separadorLocal();
  return servidor + QLatin1Char(':') + caminhoBase + arq + sep;
}

QString ConfiguracaoKlov::arquivoMavikParamUsuario() const {
  const QString appData = ambiente_.variaveis.value(QStringLiteral("APPDATA"));
  const QString sep = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
  return appData + sep + kNomeMavikParam;
}

// Raises ErroMavik when the year is missing or invalid, as CaminhoPorTipo does for kind D.
QString ConfiguracaoKlov::arquivoMavikParamDados() const {
  return CaminhoPorTipo(QStringLiteral("D")) + kNomeMavikParam;
}

}  // namespace mavik
