#pragma once
// The suite's KLOV.INI: where it is (LocalizaIni, with the per-user copy of terminal
// services), its keys with their defaults, and the folders of the databases built from
// them (CaminhoPorTipo). The environment is injected so that tests can fake APPDATA,
// USERDOMAIN and the executable's folder.

#include "app/configuracao/ArquivoIni.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace mavik {

struct AmbienteExecucao {
  // Folder of the executable, with a trailing separator.
  QString pastaExecutavel;
  // The KLOV.INI that stands "beside the executable" (--config); empty means
  // pastaExecutavel + "KLOV.INI".
  QString arquivoBase;
  // Environment variables read here: APPDATA and USERDOMAIN.
  QHash<QString, QString> variaveis;
  // The maker's in-house Windows domain (a setting, see Ajustes).
  QString dominioInterno;

  // The running process: its folder, its environment, the settings. APPDATA falls back
  // to the platform's per-user data folder where the variable does not exist.
  static AmbienteExecucao doProcesso(const QString& arquivoConfig = {});
};

class ConfiguracaoKlov {
 public:
  // Locates the configuration file at once (LocalizaIni).
  explicit ConfiguracaoKlov(AmbienteExecucao ambiente);

  const AmbienteExecucao& ambiente() const { return ambiente_; }
  // Folder (with trailing separator) of the KLOV.INI in use.
  QString LocalizaIni() const { return pastaIni_; }
  // Full path of the KLOV.INI in use.
  QString arquivoIni() const { return arquivoIni_; }
  // Full path of the KLOV.INI beside the executable (or named by --config).
  QString arquivoBase() const;

  // A key of section KLOV of the file in use, with the default of the suite.
  QString valor(const QString& chave) const;
  // Seconds a database server has to answer a connection: TEMPO_LIMITE_CONEXAO of the
  // section MAVIK (1 to 600), else 15.
  int tempoLimiteConexao() const;
  // Seconds one database call may wait for its answer: TEMPO_LIMITE_RESPOSTA of the
  // section MAVIK (0, no limit, to 86400), else 600.
  int tempoLimiteResposta() const;
  // A warning for each of those keys that holds a value out of its range (the default is
  // used then), naming the value, the range and the file.
  QStringList avisosTempoLimite() const;
  // `Ano` and `DLL` of the file beside the executable (they choose the database opened).
  QString anoBase() const;
  QString dllBase() const;

  // Folder of a kind (B, D, BA, DA, BAn, DAn, TB, TD), ending with a separator.
  // Raises ErroMavik for an unknown kind, a missing year, or a folder that cannot be created.
  QString CaminhoPorTipo(const QString& tipo) const;

  // MAVIKPARAM.ini in the user's application-data folder, and in the year's data folder.
  QString arquivoMavikParamUsuario() const;
  QString arquivoMavikParamDados() const;

  // Re-reads the file in use (after another program changed it).
  void recarregar();

 private:
  void localizar();

  AmbienteExecucao ambiente_;
  QString pastaIni_;
  QString arquivoIni_;
  ArquivoIni ini_;
  ArquivoIni iniBase_;
};

// Cut at the marker KLOV_8: everything before its first occurrence (any case) followed
// by "KLOV_8"; a text without the marker is returned whole.
QString cortarNoMarcadorKlov8(const QString& texto);

}  // namespace mavik
