#include "DemoAnoAnterior.h"

#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "app/configuracao/Inicializacao.h"
#include "app/erros/Erros.h"
#include "pad/TabelaArquivosPAD.h"
#include "pad/TdmPAD.h"

#include <QTemporaryDir>

namespace mavik::demo {
namespace {

// What the city hall transmitted for December, less the files of the year before it
// (the demo has no such year) and TCE_4111, which needs the accounting sequence run.
QSet<QString> itensTransmitidos() {
  static const QSet<QString> fora{QStringLiteral("BREC_ANT"), QStringLiteral("REC_ANT"),
                                  QStringLiteral("BRUB_ANT"), QStringLiteral("BVER_ANT"),
                                  QStringLiteral("BVMOVANT"), QStringLiteral("TCE_4111")};
  QSet<QString> itens;
  for (const ArquivoDaLista& a : arquivosPAD()) {
    const QString item = QString::fromLatin1(a.item);
    if (a.escritor && !fora.contains(item)) itens.insert(item);
  }
  return itens;
}

// The run answers its own questions here: nobody is watching the demo being built.
class InteracaoDaDemo {
 public:
  InteracaoDaDemo() : anterior_(&interacao()) { definirInteracao(nullptr); }
  ~InteracaoDaDemo() { definirInteracao(anterior_); }
  InteracaoDaDemo(const InteracaoDaDemo&) = delete;
  InteracaoDaDemo& operator=(const InteracaoDaDemo&) = delete;

 private:
  Interacao* anterior_;
};

}  // namespace

void gravarAnoAnteriorTransmitido(const QString& klovIni, const QList<int>& entidades, int grupo) {
  InteracaoDaDemo silenciosa;
  QTemporaryDir logs;  // the runs' error-log files are of no use afterwards
  if (!logs.isValid()) throw ErroMavik(QStringLiteral("Pasta temporária indisponível."));
  registrarTdmPAD();
  const auto contexto = iniciarAplicacao(klovIni);
  TdmPAD* pad = contexto->moduloComo<TdmPAD>(Modulo::PAD);
  if (!pad) throw ErroMavik(QStringLiteral("O módulo PAD não foi criado."));
  pad->pastaExecutavel = logs.path();
  pad->pastaAtual = logs.path();
  pad->lerParametrosGerais();

  QList<SelecaoPAD> escolhas;
  for (int e : entidades) {
    SelecaoPAD s;
    s.geraPor = kPorEntidade;
    s.codEntidade = QString::number(e);
    escolhas << s;
  }
  SelecaoPAD g;
  g.geraPor = kPorGrupo;
  g.codGrupo = QString::number(grupo);
  escolhas << g;

  for (SelecaoPAD& s : escolhas) {
    s.mes = 12;
    s.marcados = itensTransmitidos();
    const QString escolha = s.geraPor == kPorGrupo ? QStringLiteral("grupo ") + s.codGrupo
                                                   : QStringLiteral("entidade ") + s.codEntidade;
    QStringList memo;
    pad->ImpArqAntTabela = false;
    const ResultadoPAD r = pad->GerarArquivos(s, memo);
    // Data errors in the log are part of what was transmitted; anything else is not.
    if (r != ResultadoPAD::Sucesso && r != ResultadoPAD::ComErros)
      throw ErroMavik(QStringLiteral("Arquivos PAD do ano anterior não gerados (%1): %2")
                          .arg(escolha, memo.join(QStringLiteral("; "))));
    // "Exportar Arquivo" of the BVMOVANT button, shown with the previous-year controls.
    pad->ImpArqAntTabela = true;
    s.marcados = {QStringLiteral("BVMOVANT")};
    if (!pad->ExportarBVMOVANT(s, memo))
      throw ErroMavik(QStringLiteral("BVMOVANT do ano anterior não gerado (%1): %2")
                          .arg(escolha, memo.join(QStringLiteral("; "))));
  }
}

}  // namespace mavik::demo
