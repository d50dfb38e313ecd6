// The list of what was sent to the court: opened from the LicitaCon screen for the
// chosen entity, drawn in its colours and icons, searched, and released one or all.
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"
#include "support/LinhasConsulta.h"
#include "support/MunicipioTeste.h"
#include "ui/CampoEntidade.h"
#include "ui/TFrmSelecaoLicit.h"
#include "ui/TfrmGeraArquivoTXTLicitaCon.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace mavik;
using namespace mavik::ui;

namespace {

struct Ambiente {
  Ambiente() : cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()) {
    executarScript(dm.Conexao(), teste::lerFixture(QStringLiteral("licitacon_enviados.sql")), {});
    QDir().mkpath(municipio.pasta() + QStringLiteral("/bin"));  // the program's folder gets the empty log
  }
  QStringList estado() {
    return teste::linhasDaConsulta(dm.Conexao(),
                                   QStringLiteral("SELECT NLICITACAO, ENVIOU_TCE FROM CADLICITACAO UNION ALL "
                                                  "SELECT CODIGO, ENVIOU_TCE FROM CONTRATOS"));
  }
  teste::InteracaoGravada interacao;
  teste::MunicipioTeste municipio;
  ConfiguracaoKlov cfg;
  Tdm dm;
};

const QString kEntidade1 = QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' ");

QStringList coluna(QTableView* grade, int c) {
  QStringList r;
  for (int i = 0; i < grade->model()->rowCount(); ++i) r << grade->model()->index(i, c).data().toString();
  return r;
}

}  // namespace

TEST(TFrmSelecaoLicit, AbreDaTelaDoLicitaconComAEntidadeEscolhida) {
  Ambiente a;
  TfrmGeraArquivoTXTLicitaCon tela(a.dm, QString());
  tela.show();
  // Without the entity: the message, no list.
  tela.campoEntidade()->caixa()->clear();
  tela.btnLiberar()->click();
  ASSERT_FALSE(a.interacao.mensagens.isEmpty());
  EXPECT_EQ(a.interacao.mensagens.last().texto, QStringLiteral("Informe a Entidade Contábil!"));
  EXPECT_EQ(a.interacao.mensagens.last().tipo, TipoMensagem::Aviso);
  tela.cbGerarPor()->setCurrentIndex(1);
  tela.btnLiberar()->click();
  EXPECT_EQ(a.interacao.mensagens.last().texto, QStringLiteral("Informe o Grupo de Entidade Contábil!"));

  // With it: the list of that entity, modal.
  tela.cbGerarPor()->setCurrentIndex(0);
  tela.campoEntidade()->caixa()->setText(QStringLiteral("1"));
  tela.edCaminho()->setText(a.municipio.pasta() + QStringLiteral("/LicitaCon/"));
  QStringList vistas;
  QTimer::singleShot(0, [&vistas] {
    auto* lista = qobject_cast<TFrmSelecaoLicit*>(QApplication::activeModalWidget());
    if (!lista) return;
    vistas = coluna(lista->gradeLicitacoes(), 2) + coluna(lista->gradeContratos(), 2);
    lista->accept();
  });
  tela.btnLiberar()->click();
  EXPECT_EQ(vistas, (QStringList{"21", "22", "0001/25", "0002/25"}));
}

TEST(TFrmSelecaoLicit, CoresIconesEDesbloquearUm) {
  Ambiente a;
  TFrmSelecaoLicit f(a.dm.Conexao(), kEntidade1, 2025);
  f.resize(1366, 768);
  f.show();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Lista de Licitações/Contratos Encerrados e já Enviados ao TCE"));
  EXPECT_EQ(f.abas()->tabText(0), QStringLiteral("Licitação"));
  EXPECT_EQ(f.abas()->tabText(1), QStringLiteral("Contrato"));
  QAbstractItemModel* m = f.gradeLicitacoes()->model();
  ASSERT_EQ(m->rowCount(), 2);
  // Record 1 (odd) and record 2 (even); closed in navy, annulled in red.
  EXPECT_EQ(m->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(239, 239, 230));
  EXPECT_EQ(m->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));
  EXPECT_EQ(m->index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
  EXPECT_EQ(m->index(1, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  // The status column is the "sent" icon, not text.
  EXPECT_FALSE(m->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_TRUE(m->index(0, 0).data(Qt::DisplayRole).toString().isEmpty());
  EXPECT_EQ(m->index(0, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage(),
            TFrmSelecaoLicit::iconeStatus(2).pixmap(16).toImage());
  QAbstractItemModel* c = f.gradeContratos()->model();
  QStringList titulos;
  for (int i = 0; i < c->columnCount(); ++i) titulos << c->headerData(i, Qt::Horizontal).toString();
  EXPECT_EQ(titulos,
            (QStringList{"Status", "Dt.Envio", "Contrato", "Contrato Detalhado", "Proc. Licitatório",
                         "Valor Contrato", "Aditamento", "Empenhado (Exercicio)", "Empenhado (Exercicio Ant)",
                         "Liquidado (Exercicio)", "Liquidado (Exercicio Ant)", "Saldo a Empenhar",
                         "Saldo a Liquidar", "Descrição"}));
  EXPECT_EQ(c->index(0, 11).data().toString(), QStringLiteral("350,00"));
  EXPECT_EQ(c->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));

  if (const QByteArray captura = qgetenv("MAVIK_CAPTURA_SELECAOLICIT"); !captura.isEmpty()) {
    f.grab().save(QString::fromLocal8Bit(captura));
    f.abas()->setCurrentIndex(1);
    f.grab().save(
        QString::fromLocal8Bit(captura).replace(QStringLiteral(".png"), QStringLiteral("_contratos.png")));
    f.abas()->setCurrentIndex(0);
  }

  // "Desbloquear" is a visible button, usable once a row is chosen; it names the row and
  // asks first, Não by default. Declined, nothing changes.
  auto* desbloquear = f.findChild<QPushButton*>(QStringLiteral("btnDesbloquearLic"));
  ASSERT_NE(desbloquear, nullptr);
  EXPECT_TRUE(desbloquear->isVisible());
  EXPECT_FALSE(desbloquear->isEnabled());
  f.gradeLicitacoes()->setCurrentIndex(m->index(1, 2));
  EXPECT_TRUE(desbloquear->isEnabled());
  const QStringList antes = a.estado();
  const QString anulada = QStringLiteral("Proc. Licitatório 000022/24 (Cód. TCE 22), enviada em 30/06/2025");
  a.interacao.respostas = {Resposta::Nao};
  desbloquear->click();
  ASSERT_EQ(a.interacao.mensagens.size(), 1);
  EXPECT_EQ(a.interacao.mensagens[0].texto,
            QStringLiteral("Desbloquear a licitação?\r\r") + anulada +
                QStringLiteral("\r\rEla será enviada novamente no próximo arquivo do LicitaCon."));
  EXPECT_EQ(a.interacao.mensagens[0].botoes, Botoes::NaoSim);
  EXPECT_EQ(a.estado(), antes);
  EXPECT_EQ(coluna(f.gradeLicitacoes(), 2), (QStringList{"21", "22"}));

  // Confirmed: released, and said so.
  a.interacao.mensagens.clear();
  desbloquear->click();
  EXPECT_EQ(coluna(f.gradeLicitacoes(), 2), QStringList{"21"});
  EXPECT_TRUE(a.estado().contains(QStringLiteral("202|")));
  ASSERT_EQ(a.interacao.mensagens.size(), 2);
  EXPECT_EQ(a.interacao.mensagens[1].texto,
            QStringLiteral("Licitação desbloqueada: ") + anulada +
                QStringLiteral(".\r\rEla será enviada novamente no próximo arquivo do LicitaCon."));
  EXPECT_EQ(a.interacao.mensagens[1].tipo, TipoMensagem::Informacao);
  // The list read again has no current row: the button waits for the next choice.
  EXPECT_FALSE(desbloquear->isEnabled());

  // The right-click action does the same on the contract list.
  a.interacao.mensagens.clear();
  f.gradeContratos()->setCurrentIndex(c->index(0, 2));
  f.findChild<QAction*>(QStringLiteral("acaoDesbloquearCon"))->trigger();
  EXPECT_EQ(coluna(f.gradeContratos(), 2), QStringList{"0002/25"});
  EXPECT_TRUE(a.estado().contains(QStringLiteral("0001/25|")));
  ASSERT_EQ(a.interacao.mensagens.size(), 2);
  EXPECT_EQ(
      a.interacao.mensagens[0].texto,
      QStringLiteral("Desbloquear o contrato?\r\rContrato 0001/25 (1/2025), enviado em 31/05/2025\r\rEle "
                     "será enviado novamente no próximo arquivo do LicitaCon."));
  EXPECT_EQ(a.interacao.mensagens[1].texto,
            QStringLiteral("Contrato desbloqueado: Contrato 0001/25 (1/2025), enviado em 31/05/2025.\r\rEle "
                           "será enviado novamente no próximo arquivo do LicitaCon."));
}

TEST(TFrmSelecaoLicit, PesquisaComAspaEDesbloquearTodosPedeOPeriodo) {
  Ambiente a;
  TFrmSelecaoLicit f(a.dm.Conexao(), kEntidade1, 2025);
  f.show();
  const QStringList antes = a.estado();

  // A quote in the object searched: found as text.
  f.campo(QStringLiteral("edObjeto"))->setText(QStringLiteral("'extra'"));
  f.findChild<QPushButton*>(QStringLiteral("btnPesquisarLic"))->click();
  EXPECT_EQ(coluna(f.gradeLicitacoes(), 2), QStringList{"21"});
  // The process typed without zeros nor year is completed on leaving the field.
  QLineEdit* proc = f.campo(QStringLiteral("edProcLic"));
  proc->setText(QStringLiteral("21/"));
  emit proc->editingFinished();
  EXPECT_EQ(proc->text(), QStringLiteral("000021/25"));
  EXPECT_EQ(f.criteriosLicitacao().licitacao, QStringLiteral("000021/25"));

  // "Desbloquear Todos" with only one date: the message, nothing released.
  f.campo(QStringLiteral("edDtEnvioDe"))->setText(QStringLiteral("01/01/2025"));
  f.findChild<QPushButton*>(QStringLiteral("btnDesbloquearTodosLic"))->click();
  ASSERT_EQ(a.interacao.mensagens.size(), 1);
  EXPECT_EQ(a.interacao.mensagens.last().texto,
            QStringLiteral("Período \"De\" e \"Até\" por Data de Envio obrigatório"));
  f.campo(QStringLiteral("edDtEnvioAteCon"))->setText(QStringLiteral("31/12/2025"));
  f.findChild<QPushButton*>(QStringLiteral("btnDesbloquearTodosCon"))->click();
  EXPECT_EQ(a.interacao.mensagens.size(), 2);
  EXPECT_EQ(a.estado(), antes);

  // Both dates: the question names what the search keeps (Não by default); declined,
  // nothing changes.
  f.campo(QStringLiteral("edDtEnvioAte"))->setText(QStringLiteral("31/12/2025"));
  const QString cafe = QStringLiteral("Proc. Licitatório 000021/25 (Cód. TCE 21), enviada em 31/05/2025");
  a.interacao.respostas = {Resposta::Nao};
  f.findChild<QPushButton*>(QStringLiteral("btnDesbloquearTodosLic"))->click();
  ASSERT_EQ(a.interacao.mensagens.size(), 3);
  EXPECT_EQ(a.interacao.mensagens[2].texto,
            QStringLiteral("Desbloquear 1 licitação(ões) enviada(s) de 01/01/2025 a 31/12/2025?\r\r") + cafe +
                QStringLiteral("\r\rElas serão enviadas novamente no próximo arquivo do LicitaCon."));
  EXPECT_EQ(a.interacao.mensagens[2].botoes, Botoes::NaoSim);
  EXPECT_EQ(a.estado(), antes);
  // Confirmed: every procurement the search keeps is released, the others stay, and the
  // message says which.
  f.findChild<QPushButton*>(QStringLiteral("btnDesbloquearTodosLic"))->click();
  ASSERT_EQ(a.interacao.mensagens.size(), 5);
  EXPECT_EQ(a.interacao.mensagens[4].texto,
            QStringLiteral("1 licitação(ões) desbloqueada(s):\r\r") + cafe +
                QStringLiteral("\r\rElas serão enviadas novamente no próximo arquivo do LicitaCon."));
  const QStringList depois = a.estado();
  EXPECT_TRUE(depois.contains(QStringLiteral("201|")));
  EXPECT_TRUE(depois.contains(QStringLiteral("202|S")));
  // Every field emptied: the whole list of the entity again.
  for (QLineEdit* e : f.findChildren<QLineEdit*>()) e->clear();
  f.cbModalidade()->setCurrentIndex(0);
  f.findChild<QPushButton*>(QStringLiteral("btnPesquisarLic"))->click();
  EXPECT_EQ(coluna(f.gradeLicitacoes(), 2), QStringList{"22"});
}
