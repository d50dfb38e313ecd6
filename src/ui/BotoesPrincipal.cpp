/*
 * Holds the fixed table from which the main window builds its button bar. Each entry joins the
 * object name, group, caption and hint of a button with the way its screen is shown and a function
 * that creates it. TFrmPrincipalRS walks the table in order while building the bar and keeps
 * references to the entries for its click handlers, so order, group text and lifetime of the table
 * all matter. An entry with nullptr as its opener gives a disabled button.
 */
#include "ui/BotoesPrincipal.h"

#include "app/ContextoAplicacao.h"
#include "pad/TdmPAD.h"
#include "ui/TFrmCadastro.h"
#include "ui/TFrmNumContabil.h"
#include "ui/TFrmParametros.h"
#include "ui/TfrmGeraArquivoTXT.h"
#include "ui/TfrmGeraArquivoTXTLicitaCon.h"

namespace mavik::ui {

QString dicaEmConstrucao() {
  return QStringLiteral("Em construção: esta tela ainda não está disponível nesta versão.");
}

// The bar shows entries in table order and starts a new group box whenever the group text changes,
// so entries of one group must stay next to each other. The table is built on the first call and
// reused afterwards.
const std::vector<BotaoPrincipal>& botoesPrincipais() {
  const QString siapc = QStringLiteral("S I A P C ");
  const QString licitacon = QStringLiteral("L I C I T A C O N");
  const QString relacionamento = QStringLiteral("R E L A C I O N A M E N T O");
  const QString configuracao = QStringLiteral("C O N F I G U R A Ç Ã O");
  const QString cadastro = QStringLiteral("C A D A S T R O");
  const QString relatorios = QStringLiteral("R E L A T Ó R I O S");
  // The last field opens the screen; nullptr until the screen exists.
  static const std::vector<BotaoPrincipal> tabela = {
      {QStringLiteral("GerarSiapc"), siapc, QStringLiteral("Gerar Arquivos"),
       QStringLiteral("Gerar Arquivos para o SIAPC"), Abertura::Mdi,
       [](ContextoAplicacao& contexto, QWidget* pai) -> QWidget* {
         // For Abertura::Mdi the main window passes nullptr as pai, because the MDI area takes the
         // screen over afterwards.
         return TfrmGeraArquivoTXT::criar(contexto, pai);
       }},
      {QStringLiteral("GerarLicitacon"), licitacon, QStringLiteral("Gerar Arquivos"),
       QStringLiteral("Gerar Arquivos  ") + QChar(13) + QStringLiteral("para o LICITACON"), Abertura::Mdi,
       [](ContextoAplicacao& contexto, QWidget* pai) -> QWidget* {
         return TfrmGeraArquivoTXTLicitaCon::criar(contexto, pai);
       }},
      {QStringLiteral("Orgaos"), relacionamento, QStringLiteral("Orgãos"), {}, Abertura::Esmaecido, nullptr},
      {QStringLiteral("UnidMedida"),
       relacionamento,
       QStringLiteral(" Unid. Medida"),
       {},
       Abertura::Esmaecido,
       nullptr},
      {QStringLiteral("UnidOrcamEntidades"),
       relacionamento,
       QStringLiteral("Unid. Orçam. Entidades"),
       {},
       Abertura::Esmaecido,
       nullptr},
      {QStringLiteral("UnidOrcamReceitas"),
       relacionamento,
       QStringLiteral("Unid. Orçam. Receitas"),
       {},
       Abertura::Esmaecido,
       nullptr},
      {QStringLiteral("Parametros"),
       configuracao,
       QStringLiteral("Parâmetros"),
       {},
       Abertura::Modal,
       [](ContextoAplicacao& c, QWidget* pai) -> QWidget* {
         // With a PAD module present the dialog works on that module's own parameters; without
         // one, moduloComo gives null and the dialog gets the database connection instead.
         if (auto* pad = c.moduloComo<TdmPAD>(Modulo::PAD)) return new TFrmParametros(pad->parametrosMavik(), pai);
         return new TFrmParametros(c.dm().Conexao(), pai);
       }},
      {QStringLiteral("SequenciaContabil"),
       configuracao,
       QStringLiteral("Sequência Contábil"),
       {},
       Abertura::Modal,
       [](ContextoAplicacao& c, QWidget* pai) -> QWidget* {
         // Mexer is text; toInt() turns "2024" into 2024 and gives 0 for text that is not a
         // number.
         return new TFrmNumContabil(c.dm().Conexao(), c.dm().Mexer.toInt(), pai);
       }},
      {QStringLiteral("ArqSuplementares"),
       cadastro,
       QStringLiteral("Arq. Suplementares"),
       {},
       Abertura::Modal,
       [](ContextoAplicacao& c, QWidget* pai) -> QWidget* {
         return new TFrmCadastro(c.dm().Conexao(), pai);
       }},
      {QStringLiteral("LC101"), relatorios, QStringLiteral("LC 101"), {}, Abertura::Mdi, nullptr},
      {QStringLiteral("Ensino"), relatorios, QStringLiteral("Ensino"), {}, Abertura::Mdi, nullptr},
      {QStringLiteral("Saude"), relatorios, QStringLiteral("Saúde"), {}, Abertura::Mdi, nullptr},
      {QStringLiteral("Outros"), relatorios, QStringLiteral("Outros"), {}, Abertura::Mdi, nullptr},
  };
  // The reference stays valid until the program ends, which the click handlers rely on.
  return tabela;
}

}  // namespace mavik::ui
