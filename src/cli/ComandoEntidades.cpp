// entidades: the entities and groups of the database with the CNPJ and name that head
// their files, or one choice resolved into its FILTRO_EMPRESA.
#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "cli/Comandos.h"

#include <QSqlQuery>
#include <cstdio>

namespace mavik::cli {
namespace {

void escrever(const QString& linha) { std::printf("%s\n", linha.toUtf8().constData()); }

// Each step guards the next: the choice is validated, its existence looked up, and CarregarCNPJ
// run before the fields are printed. A failure at any of them returns kSaidaRecusado, so no
// partial result is printed.
int resolver(ConexaoFB& conexao, const QString& geraPor, const QString& codigo) {
  EscolhaEntidade escolha(conexao);
  const bool grupo = geraPor == kPorGrupo;
  // Only the code matching geraPor is passed and the other is left empty: group "3" arrives as an
  // empty entity and "3".
  if (!escolha.ValidaGerarPADPor(geraPor, grupo ? QString() : codigo, grupo ? codigo : QString()))
    return kSaidaRecusado;
  if (!grupo && !EscolhaEntidade::buscarEntidade(conexao, codigo)) {
    avisar(QStringLiteral("Entidade %1 não encontrada.").arg(escolha.CodGrpEnt));
    return kSaidaRecusado;
  }
  if (grupo && !EscolhaEntidade::buscarGrupo(conexao, codigo)) {
    avisar(QStringLiteral("Grupo de entidades %1 não encontrado.").arg(escolha.CodGrpEnt));
    return kSaidaRecusado;
  }
  if (!escolha.CarregarCNPJ()) return kSaidaRecusado;
  escrever(QStringLiteral("TipoEntidade: ") + escolha.TipoEntidade);
  escrever(QStringLiteral("CodGrpEnt: ") + QString::number(escolha.CodGrpEnt));
  // Between quotes: the leading and trailing spaces are part of the text.
  escrever(QStringLiteral("FILTRO_EMPRESA: \"") + escolha.FILTRO_EMPRESA + QLatin1Char('"'));
  escrever(QStringLiteral("CNPJ: ") + escolha.CNPJ);
  escrever(QStringLiteral("NOMEENTIDADE: ") + escolha.NOMEENTIDADE);
  return kSaidaOk;
}

int listar(ConexaoFB& conexao) {
  escrever(QStringLiteral("ENTIDADES"));
  // Negative widths pad on the right and positive ones on the left, so the titles are left-aligned
  // over right-aligned codes. The widths repeat those of the rows below and must change with them;
  // longer texts are not cut and push the later columns along.
  escrever(QStringLiteral("%1  %2  %3  %4")
               .arg(QStringLiteral("CÓDIGO"), -6)
               .arg(QStringLiteral("TIPO"), -4)
               .arg(QStringLiteral("CNPJ"), -14)
               .arg(QStringLiteral("NOME")));
  QSqlQuery q = conexao.consultar(QStringLiteral("SELECT EMPRESA, TIPO FROM TABEMPRESA ORDER BY EMPRESA"));
  // The rows are read to the end first, because each entity then runs CarregarCNPJ on the same
  // connection.
  QList<QPair<int, QString>> entidades;
  while (q.next())
    entidades.append({q.value(0).toInt(), q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString()});
  for (const auto& [codigo, tipo] : entidades) {
    // The choice is set by hand, without ValidaGerarPADPor, as the code comes from the table
    // itself. The result of CarregarCNPJ is not tested, so the entity keeps its row whatever was
    // loaded.
    EscolhaEntidade e(conexao);
    e.TipoEntidade = QStringLiteral("E");
    e.CodGrpEnt = codigo;
    e.CarregarCNPJ();
    escrever(
        QStringLiteral("%1  %2  %3  %4").arg(codigo, 6).arg(tipo, 4).arg(e.CNPJ, -14).arg(e.NOMEENTIDADE));
  }
  escrever(QString());
  escrever(QStringLiteral("GRUPOS DE ENTIDADES"));
  escrever(QStringLiteral("%1  %2  %3  %4  %5")
               .arg(QStringLiteral("CÓDIGO"), -6)
               .arg(QStringLiteral("DESCRIÇÃO"), -20)
               .arg(QStringLiteral("MEMBROS"), -12)
               .arg(QStringLiteral("CNPJ"), -14)
               .arg(QStringLiteral("NOME")));
  QSqlQuery g = conexao.consultar(QStringLiteral("SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO ORDER BY GRUPO"));
  QList<QPair<int, QString>> grupos;
  while (g.next()) grupos.append({g.value(0).toInt(), g.value(1).toString().trimmed()});
  for (const auto& [codigo, descricao] : grupos) {
    // The member list is cut out of the filter text: "(EMPRESA=1 OR EMPRESA=4)" loses the
    // prefixes, then " OR " turns into a comma, then the brackets go, leaving "1,4". A change in
    // the wording ACHA_GRUPO returns would show up in this column.
    QString membros = EscolhaEntidade::ACHA_GRUPO(conexao, {}, codigo);
    membros.remove(QStringLiteral("EMPRESA=")).replace(QStringLiteral(" OR "), QStringLiteral(","));
    membros.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QString cnpj, nome;
    // A group without members skips CarregarCNPJ and shows "(nenhum)", with CNPJ and name blank.
    if (!membros.isEmpty()) {
      EscolhaEntidade e(conexao);
      e.TipoEntidade = QStringLiteral("G");
      e.CodGrpEnt = codigo;
      e.CarregarCNPJ();
      cnpj = e.CNPJ;
      nome = e.NOMEENTIDADE;
    } else {
      membros = QStringLiteral("(nenhum)");
    }
    escrever(QStringLiteral("%1  %2  %3  %4  %5")
                 .arg(codigo, 6)
                 .arg(descricao, -20)
                 .arg(membros, -12)
                 .arg(cnpj, -14)
                 .arg(nome));
  }
  return kSaidaOk;
}

}  // namespace

void opcoesEntidades(QCommandLineParser& parser) {
  adicionarOpcao(parser, {QStringLiteral("entidade"), QStringLiteral("Código da entidade contábil."),
                          QStringLiteral("N")});
  adicionarOpcao(parser, {QStringLiteral("grupo"), QStringLiteral("Código do grupo de entidades."),
                          QStringLiteral("N")});
}

// Without options everything is listed; a single option resolves that choice, and both together
// are refused.
int comandoEntidades(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  ConexaoFB& conexao = contexto.dm().Conexao();
  const bool entidade = parser.isSet(QStringLiteral("entidade"));
  const bool grupo = parser.isSet(QStringLiteral("grupo"));
  if (entidade && grupo) {
    avisar(QStringLiteral("Informe --entidade ou --grupo, não os dois."));
    return kSaidaRecusado;
  }
  if (entidade) return resolver(conexao, kPorEntidade, parser.value(QStringLiteral("entidade")));
  if (grupo) return resolver(conexao, kPorGrupo, parser.value(QStringLiteral("grupo")));
  return listar(conexao);
}

}  // namespace mavik::cli
