/*
 * Drives the main window, the dimmed-background dialogs, the entity field and the company search
 * through real Qt widgets and checks what the user would see. The database tests build a test
 * municipality, then a context over its configuration, then the widget, so the locals are
 * destroyed in the opposite order. Messages are read back from a recorder instead of a message
 * box. The suite user is set globally before a main window is created. Modal dialogs block, so
 * whatever must happen inside them is queued on a zero timer beforehand.
 */
#include "app/ContextoAplicacao.h"
#include "app/UsuarioSuite.h"
#include "pad/TdmPAD.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"
#include "ui/BotoesPrincipal.h"
#include "ui/CampoEntidade.h"
#include "ui/FrmPrincipalRS.h"
#include "ui/IconeAplicacao.h"
#include "ui/MostraSobreFundo.h"
#include "ui/TFrmPesquisaEmpresa.h"
#include "ui/TfrmGeraArquivoTXT.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSqlQueryModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

using namespace mavik;
using namespace mavik::ui;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

// Each level opens the next over the background until the sixth, then closes itself.
class FormAninhado : public QDialog {
 public:
  // The vectors belong to the test and are shared by reference between all levels; they must
  // outlive the chain and reach index nivel + 1.
  FormAninhado(int nivel, std::vector<int>& resultados, std::vector<int>& emUso)
      : nivel_(nivel), resultados_(resultados), emUso_(emUso) {}

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    // Deferred so the show event finishes first: opening the next level directly here would block
    // inside this dialog's own showing.
    QTimer::singleShot(0, this, [this] {
      // Read before the next level opens, so level 3 records 3 backgrounds in use, its own
      // included.
      emUso_[nivel_] = niveisDeFundoEmUso();
      FormAninhado proximo(nivel_ + 1, resultados_, emUso_);
      // Blocks until the deeper level has closed, so results are written from the inside out:
      // level 5 stores 0 for the refused sixth and ends with 105, then level 4 stores that 105 and
      // ends with 104.
      resultados_[nivel_ + 1] = MostraSobreFundo(&proximo);
      done(100 + nivel_);
    });
  }

 private:
  int nivel_;
  std::vector<int>& resultados_;
  std::vector<int>& emUso_;
};

// The configuration goes on the heap because the context takes ownership of it.
std::unique_ptr<ContextoAplicacao> contextoDe(const MunicipioTeste& municipio) {
  return std::make_unique<ContextoAplicacao>(std::make_unique<ConfiguracaoKlov>(municipio.configuracao()),
                                             Credenciais::doAmbiente());
}

}  // namespace

// Opens the whole chain with one call. The sixth dialog is never shown, so its timer never starts
// and the nesting stops there.
TEST(MostraSobreFundo, CincoNiveisEOSextoRecusado) {
  // Levels count from 1, so index 0 stays unused; -1 tells a level that was never reached from the
  // 0 of a refused one.
  std::vector<int> resultados(8, -1), emUso(8, -1);
  FormAninhado primeiro(1, resultados, emUso);
  resultados[1] = MostraSobreFundo(&primeiro);
  EXPECT_EQ(resultados[1], 101);
  for (int nivel = 2; nivel <= 5; ++nivel) EXPECT_EQ(resultados[nivel], 100 + nivel);
  EXPECT_EQ(resultados[6], 0);  // all five backgrounds in use: not shown
  for (int nivel = 1; nivel <= 5; ++nivel) EXPECT_EQ(emUso[nivel], nivel);
  // Each background must be given back when its dialog closes, or later dialogs would run out of
  // the five.
  EXPECT_EQ(niveisDeFundoEmUso(), 0);
}

TEST(MostraSobreFundo, FundoCinzaSobreAAreaDeTrabalho) {
  QDialog form;
  TFrmFundo fundo(&form, 1);
  EXPECT_EQ(fundo.palette().color(QPalette::Window), QColor(83, 82, 83));
  // About 0.784; the tolerance leaves room for rounding of the stored opacity.
  EXPECT_NEAR(fundo.windowOpacity(), 200.0 / 255.0, 0.01);
  EXPECT_TRUE(fundo.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(fundo.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
}

// The steps build on each other: the bar is checked first, then one window is used to open a
// screen, close it and finally close itself.
TEST(FrmPrincipalRS, BotoesGruposEPainel) {
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  registrarTdmPAD();
  auto contexto = contextoDe(municipio);
  definirUsuarioSuite(
      {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("2")});
  TFrmPrincipalRS janela(*contexto);
  janela.show();
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("Tribunal de Contas do Estado do Rio Grande do Sul"));
  // The module's own icon, from the resource linked into the screens.
  EXPECT_EQ(iconeMavik().pixmap(QSize(256, 256)).size(), QSize(256, 256));
  EXPECT_FALSE(janela.windowIcon().isNull());

  // Every group with its buttons, in the order of the bar.
  QStringList obtido;
  // findChildren follows the order of the children in the object tree, so the flat list checks
  // order as well as content.
  for (QGroupBox* grupo : janela.findChildren<QGroupBox*>()) {
    obtido << grupo->title();
    for (QPushButton* b : grupo->findChildren<QPushButton*>()) {
      // Two spaces mark a button under its group; "   Unid. Medida" shows three because the
      // button's text itself starts with one.
      obtido << QStringLiteral("  ") + b->text();
      // A button is enabled once its screen exists.
      const BotaoPrincipal* linha = nullptr;
      for (const BotaoPrincipal& bp : botoesPrincipais())
        if (QStringLiteral("btn") + bp.id == b->objectName()) linha = &bp;
      // Leaves the test before the null pointer is dereferenced below, when a button has no row in
      // the table.
      ASSERT_NE(linha, nullptr);
      EXPECT_EQ(b->isEnabled(), bool(linha->abrir)) << b->text().toStdString();
      // The under-construction hint and a usable button exclude each other: exactly one of them
      // holds for each row.
      EXPECT_EQ(b->toolTip().contains(dicaEmConstrucao()), !linha->abrir);
    }
  }
  EXPECT_EQ(obtido,
            (QStringList{"S I A P C ", "  Gerar Arquivos", "L I C I T A C O N", "  Gerar Arquivos",
                         "R E L A C I O N A M E N T O", "  Orgãos", "   Unid. Medida",
                         "  Unid. Orçam. Entidades", "  Unid. Orçam. Receitas", "C O N F I G U R A Ç Ã O",
                         "  Parâmetros", "  Sequência Contábil", "C A D A S T R O", "  Arq. Suplementares",
                         "R E L A T Ó R I O S", "  LC 101", "  Ensino", "  Saúde", "  Outros"}));
  EXPECT_TRUE(janela.botao(QStringLiteral("GerarSiapc"))
                  ->toolTip()
                  .startsWith(QStringLiteral("Gerar Arquivos para o SIAPC")));
  // Sair stands outside the groups, so the loop above did not check it.
  EXPECT_TRUE(janela.botao(QStringLiteral("Sair"))->isEnabled());

  EXPECT_EQ(janela.painel(0)->text(), QStringLiteral("2025"));
  EXPECT_EQ(janela.painel(1)->text(), QStringLiteral("MUNICÍPIO DE TESTE"));
  EXPECT_TRUE(janela.painel(2)->text().isEmpty());
  EXPECT_TRUE(janela.painel(3)->text().startsWith(QStringLiteral("Versão : ")));
  // Three dots mean a version of four parts, as in 1.2.3.4.
  EXPECT_EQ(janela.painel(3)->text().count(QLatin1Char('.')), 3);

  // The default parameter row exists once the window was created.
  EXPECT_EQ(contexto->dm().Conexao().valor(QStringLiteral("SELECT COUNT(*) FROM MAVIK_PARAM")).toInt(), 1);

  // "Gerar Arquivos" of S I A P C opens the PAD screen as an MDI child.
  janela.botao(QStringLiteral("GerarSiapc"))->click();
  ASSERT_EQ(janela.mdi()->subWindowList().size(), 1);
  EXPECT_NE(qobject_cast<TfrmGeraArquivoTXT*>(janela.mdi()->subWindowList().first()->widget()), nullptr);
  // "Sair" closes the child window first.
  janela.botao(QStringLiteral("Sair"))->click();
  // No event loop runs between these steps, so pending deleteLater calls are delivered by hand;
  // the next Sair must find no child window left.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isVisible());

  // "Sair" with no child window closes the main window.
  janela.botao(QStringLiteral("Sair"))->click();
  EXPECT_FALSE(janela.isVisible());
}

// Esc belongs to the screen the person is working in; the main window closes on it only
// when no child screen is active.
TEST(FrmPrincipalRS, EscFechaSoAJanelaPrincipalSozinha) {
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  registrarTdmPAD();
  auto contexto = contextoDe(municipio);
  definirUsuarioSuite(
      {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("2")});
  TFrmPrincipalRS janela(*contexto);
  janela.show();
  // Keyboard focus needs an active window; without this the focusWidget check below could fail.
  QApplication::setActiveWindow(&janela);
  // sendEvent delivers at once, and a key the widget ignores climbs to its parents, so an Esc sent
  // to a field can reach the main window.
  auto esc = [](QWidget* w) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };

  janela.botao(QStringLiteral("GerarSiapc"))->click();
  ASSERT_EQ(janela.mdi()->subWindowList().size(), 1);
  auto* tela = qobject_cast<TfrmGeraArquivoTXT*>(janela.mdi()->subWindowList().first()->widget());
  ASSERT_NE(tela, nullptr);
  QLineEdit* caixa = tela->campoEntidade()->caixa();
  caixa->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), caixa);
  // A marker value: if Esc cleared the field, the text check below would show it.
  caixa->setText(QStringLiteral("1"));
  esc(caixa);
  EXPECT_TRUE(janela.isVisible());
  ASSERT_EQ(janela.mdi()->subWindowList().size(), 1);
  EXPECT_TRUE(tela->isVisible());
  EXPECT_EQ(caixa->text(), QStringLiteral("1"));

  // Focus on the main window's own bar while the screen is still open: the screen stays.
  janela.botao(QStringLiteral("Sair"))->setFocus();
  esc(janela.botao(QStringLiteral("Sair")));
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(janela.mdi()->subWindowList().size(), 1);

  // The screen closed, Esc on the main window closes the module.
  janela.botao(QStringLiteral("Sair"))->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(janela.mdi()->subWindowList().isEmpty());
  ASSERT_TRUE(janela.isVisible());
  esc(janela.botao(QStringLiteral("Sair")));
  EXPECT_FALSE(janela.isVisible());
}

// The first two cases differ only in the second value, so MASTER alone is enough to show the
// button.
TEST(FrmPrincipalRS, BotaoParametrosSoParaQuemPode) {
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  auto contexto = contextoDe(municipio);
  struct Caso {
    UsuarioSuite usuario;
    bool visivel;
  } casos[] = {
      {{QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("2")}, false},
      {{QStringLiteral("ana"), QStringLiteral("MASTER"), QStringLiteral("3"), QStringLiteral("2")}, true},
      {{QStringLiteral("suporte@quendari"), QStringLiteral("Suporte"), QStringLiteral("4"),
        QStringLiteral("5")},
       true},
      {{QStringLiteral("rui"), QStringLiteral("Rui"), QStringLiteral("5"), QStringLiteral("1")}, true},
  };
  for (const Caso& c : casos) {
    definirUsuarioSuite(c.usuario);
    TFrmPrincipalRS janela(*contexto);
    // isVisible is false for a child of a hidden window, so without show the visible cases would
    // fail.
    janela.show();
    EXPECT_EQ(janela.botao(QStringLiteral("Parametros"))->isVisible(), c.visivel)
        << c.usuario.nome.toStdString();
  }
}

// Leaving the field is simulated with sair(); the steps share one field, so messages and
// confirmations add up.
TEST(CampoEntidade, CodigoDesconhecidoAbrePesquisaETipoAusenteAvisa) {
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  auto contexto = contextoDe(municipio);
  ConexaoFB& conexao = contexto->dm().Conexao();
  // No entity type is given here, which is what raises the warning when code 2 is entered.
  conexao.executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC) VALUES (2, 'CÂMARA', '1')"));
  conexao.executar(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'Consolidado')"));

  CampoEntidade campo(conexao, CampoEntidade::Modo::Entidade);
  int pesquisas = 0;
  // Stands in for the search dialog: counts its openings and answers as if entity 1 had been
  // chosen.
  campo.definirPesquisa([&](QWidget*) {
    ++pesquisas;
    return std::make_optional(std::make_pair(1, QStringLiteral("PREFEITURA")));
  });
  QList<int> confirmados;
  QObject::connect(&campo, &CampoEntidade::confirmado, [&](int c) { confirmados << c; });

  campo.caixa()->setText(QStringLiteral("77"));
  campo.sair();
  EXPECT_EQ(pesquisas, 1);  // cleared, then the lookup filled it
  EXPECT_EQ(campo.codigo(), QStringLiteral("1"));
  EXPECT_EQ(campo.nome(), QStringLiteral("PREFEITURA"));

  campo.caixa()->setText(QStringLiteral("2"));
  campo.sair();
  EXPECT_EQ(campo.nome(), QStringLiteral("CÂMARA"));
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Geração de Arquivos Texto Interrompido!!!"));
  EXPECT_TRUE(interacao.mensagens[0].texto.startsWith(QStringLiteral("Tipo da Entidade Não Definido!\r")));
  // Covers both exits so far: neither the code filled in by the lookup nor the entity without a
  // type was confirmed.
  EXPECT_TRUE(confirmados.isEmpty());

  campo.caixa()->setText(QStringLiteral("1"));
  campo.sair();
  EXPECT_EQ(confirmados, QList<int>{1});

  // Blanks count as an empty field: the name is cleared and no lookup opens, as the later count of
  // 2 confirms.
  campo.caixa()->setText(QStringLiteral("  "));
  campo.sair();
  EXPECT_TRUE(campo.nome().isEmpty());

  CampoEntidade grupo(conexao, CampoEntidade::Modo::Grupo);
  grupo.definirPesquisa([&](QWidget*) {
    ++pesquisas;
    // An empty optional is a search closed without a choice; the unknown code 9 must then not
    // remain in the field.
    return std::optional<std::pair<int, QString>>();
  });
  grupo.caixa()->setText(QStringLiteral("9"));
  grupo.sair();
  EXPECT_EQ(pesquisas, 2);
  EXPECT_TRUE(grupo.codigo().isEmpty());
  grupo.caixa()->setText(QStringLiteral("1"));
  grupo.sair();
  EXPECT_EQ(grupo.nome(), QStringLiteral("Consolidado"));
}

TEST(TFrmPesquisaEmpresa, GradeListradaEConfirmacao) {
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  auto contexto = contextoDe(municipio);
  ConexaoFB& conexao = contexto->dm().Conexao();
  conexao.executar(
      QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODMUNTCE) VALUES (2, 'CÂMARA', 4321)"));
  TFrmPesquisaEmpresa dialogo(conexao);
  EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
  // The municipality's own entity plus the one inserted above.
  ASSERT_EQ(dialogo.modelo()->rowCount(), 2);
  EXPECT_EQ(corDaLinha(0), QColor(239, 239, 230));  // record 1 is odd
  EXPECT_EQ(corDaLinha(1), QColor(247, 247, 239));
  dialogo.grade()->selectRow(1);
  // Queued before exec, which blocks; the dialog's own event loop runs it and accepts with row 1,
  // entity 2, still selected.
  QTimer::singleShot(0, &dialogo, [&] { dialogo.accept(); });
  EXPECT_EQ(dialogo.exec(), QDialog::Accepted);
  EXPECT_EQ(dialogo.empresa(), 2);
  EXPECT_EQ(dialogo.nome(), QStringLiteral("CÂMARA"));
}
