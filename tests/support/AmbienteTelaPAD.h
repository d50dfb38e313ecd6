#pragma once
// The PAD screen's tests: a municipality with its database, the data modules over it, an
// output folder for the files and the logs, and the recorded interaction port.

#include "app/banco/Tdm.h"
#include "pad/TdmPAD.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace mavik::teste {

struct AmbienteTelaPAD {
  AmbienteTelaPAD() : cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()), pad(dm) {
    pad.pastaExecutavel = saida.path();
    pad.pastaAtual = saida.path();
  }
  void configurarPastas() {
    dm.Conexao().executar(
        QStringLiteral("INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, CONTRATO_PAD, PATH_ARQUIVO_EXEC_UG, "
                       "PATH_ARQUIVO_MGS_UG) VALUES (NULL, 'C', 'C', ?, ?)"),
        {saida.filePath(QStringLiteral("PAD")), saida.filePath(QStringLiteral("MGS"))});
  }
  QString ini() const { return saida.filePath(QStringLiteral("appdata/MAVIKPARAM.ini")); }

  InteracaoGravada interacao;
  QTemporaryDir saida;
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg;
  Tdm dm;
  TdmPAD pad;
};

// The screen runs its writers on a thread of their own: what a test writer looks at or
// clicks on the screen happens on the GUI thread, waited for (after the progress the
// writer has told so far, which is queued before it).
inline void naThreadDaTela(const std::function<void()>& acao) {
  if (QThread::currentThread() == QCoreApplication::instance()->thread())
    acao();
  else
    QMetaObject::invokeMethod(QCoreApplication::instance(), acao, Qt::BlockingQueuedConnection);
}

}  // namespace mavik::teste
