// Procurements and contracts of the demo, the health consortium and the education
// agreement.
#include "GeradorMovimento.h"

namespace mavik::demo::movimento {

// Generates procurements for every entity, with contracts for part of them, and keeps each one in
// licitacoesDaEmpresa_ under its entity code for later use. The numbers run on across entities, so
// they never repeat. The consortium and the education agreement are added at the end because the
// consortium needs the city hall's first procurement from that list. Kinds rotate through a fixed
// table; dates, suppliers and amounts come from the class's random helpers, so adding or removing
// a draw shifts those after it.
void Gerador::licitacoes() {
  TransacaoFB t(c_);
  executar(QStringLiteral(
               "INSERT INTO CADLIC_COMPARTILHADA (PK_CADLIC_COMPARTILHADA, CNPJ, NOME, NUMERO, ANO, DB) "
               "VALUES (NULL, ?, 'CONSÓRCIO INTERMUNICIPAL DE SAÚDE DA SERRA GAÚCHA', '31', ?, 0)"),
           {novoCnpj(), ano_ - 1});
  // The insert passes a null key and the database assigns it. Reading it back with MAX is right
  // only while this is the newest row, so nothing may be inserted in between.
  compartilhada_ =
      c_.valor(QStringLiteral("SELECT MAX(PK_CADLIC_COMPARTILHADA) FROM CADLIC_COMPARTILHADA")).toLongLong();
  // `especie` decides the works flag (5) and whether a contract is possible (22 never has one);
  // the first three letters of `tipo` become the modality.
  const struct {
    int especie;
    const char* tipo;
    const char* artigo;
    const char* objeto;
  } modalidades[] = {
      {8, "PRE-MPR-COM", "", "Registro de preços para aquisição de material de expediente e limpeza"},
      {8, "PRE-MPR-SER", "", "Contratação de empresa para manutenção da frota municipal"},
      {22, "DPV-NSA-COM", "A75II(Art. 75, inc. II, da Lei nº 14.133/21)",
       "Aquisição de peças para roçadeiras"},
      {5, "CPC-MPR-OSE", "", "Pavimentação de vias urbanas com blocos de concreto"},
      {1, "CHP-NSA-COM", "Chamada Publica - Lei Federal 11.947/2009",
       "Aquisição de gêneros da agricultura familiar para a merenda escolar"},
      {8, "PCE-MPR-COM", "Art. 28, Lei 14.133/2021",
       "Pregão eletrônico para aquisição de equipamentos de informática"},
  };
  // Declared outside the loop on purpose of uniqueness: the second entity continues where the
  // first stopped.
  int nl = 0, nc = 0;
  for (const EntidadeMovimento& e : entidades_) {
    // With a scale of 1 an entity of type 1 gets 6 + 3 = 9 procurements and another gets 2 + 1 =
    // 3.
    const int quantas = (e.tipo == 1 ? 6 : 2) + (e.tipo == 1 ? 3 : 1) * escala_;
    for (int i = 0; i < quantas; ++i) {
      // Adding the entity code shifts the start, so small entities don't all begin with the same
      // kind: code 1 starts at index 1, code 4 at index 4. The 6 is the table's length and must
      // change with it.
      const auto& m = modalidades[(i + e.codigo) % 6];
      // The hand-made procurements and contracts of the LicitaCon demo take NUMLIC 500-9999
      // and contract numbers 0900-0999: generated ones step over them at any scale.
      const int n = ++nl < 500 ? nl : nl + 9500;
      const QString proclic = QStringLiteral("%1/%2").arg(n).arg(ano_);
      const QDate data = diaUtil(ano_, sorteio(0, 60));
      // The price-register draw happens only for types containing "MPR", because && stops before
      // chance() for the others.
      executar(
          QStringLiteral(
              "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANOMOD, REGISTROPRECO, TIPOOBJETO_TCE, "
              "ARTIGO_INCISO, OBJETO, DATAE, DTREAL, MULT_ENTIDADE, OBRA, EMPRESA, DB) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, 0)"),
          {n, proclic, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), ano_,
           QString::fromLatin1(m.tipo).contains(QLatin1String("MPR")) && chance(50) ? QStringLiteral("S")
                                                                                    : QStringLiteral("N"),
           s(m.tipo), texto(s(m.artigo)), s(m.objeto), data, data.addDays(10),
           m.especie == 5 ? QStringLiteral("S") : QStringLiteral("N"), e.codigo});
      // Here both keys have the same value, unlike in the hand-made LicitaCon data.
      executar(QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, MASCMOD, ANOMOD, ESPECIETCE, "
                              "ENVIOU_TCE, EMPRESA, DB) VALUES (?, ?, ?, ?, ?, 'N', ?, 0)"),
               {n, n, QString::number(i + 1), ano_, m.especie, e.codigo});
      Licitacao l{n, e.codigo, s(m.tipo).left(3), {}, 0};
      // Kind 22 is tested first, so it doesn't use up a draw; the others get a contract in about
      // 70% of cases.
      if (m.especie != 22 && chance(70)) {
        // Skips the reserved range: 899 stays 899, and the next number, 900, becomes 1000.
        const int numero = ++nc < 900 ? nc : nc + 100;
        // Four digits and a two-digit year, "0012/25"; CONTRATONUM below shows the same number as
        // "12/2025".
        l.contrato = QStringLiteral("%1/%2")
                         .arg(numero, 4, 10, QLatin1Char('0'))
                         .arg(ano_ % 100, 2, 10, QLatin1Char('0'));
        // Needs at least one company in the list, since the upper bound is its size minus one.
        l.codifContrato = fornecedoresPJ_.at(sorteio(0, static_cast<int>(fornecedoresPJ_.size()) - 1));
        executar(QStringLiteral(
                     "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, CONTRATONUM, ANO, NUMLIC, PROCLIC, CODIF, "
                     "VALCON, "
                     "DTASSI, VIGENI, VIGENF, GARANT, OBJETO_COMPLETO, JUSTIFICATIVA, INSTRUMENTO, "
                     "GERA_DESPESA_RS, "
                     "TIPO_CONTRATO, CONSORCIO, EMPRESA, ENVIOU_TCE, DB) "
                     "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, 'S', 'P', NULL, ?, 'N', 0)"),
                 {l.contrato, QStringLiteral("%1/%2").arg(numero).arg(ano_), ano_, n, proclic,
                  l.codifContrato, dinheiro(valor(10000, 900000)), data.addDays(15), data.addDays(15),
                  QDate(ano_, 12, 31), s(m.objeto) + QStringLiteral(",\r\nconforme termo de referência."),
                  QStringLiteral("Necessidade de continuidade do serviço público."),
                  l.modalidade == QLatin1String("PRE") && chance(30) ? QStringLiteral("ARP")
                                                                     : QStringLiteral("CON"),
                  e.codigo});
      }
      // Stored with or without a contract; without one `contrato` stays empty and `codifContrato`
      // stays 0.
      licitacoesDaEmpresa_[e.codigo].push_back(l);
    }
  }
  // The health consortium: its own contract and one city-hall contract naming it.
  if (temEntidade(1) && !licitacoesDaEmpresa_[1].isEmpty()) {
    // first() requires a non-empty list, which the condition above guarantees.
    executar(QStringLiteral("INSERT INTO CONSORCIO (PK_CONSORCIO, CODIGO, CONTRATO, DESCRICAO, DB) "
                            "VALUES (NULL, 1, ?, 'CONSÓRCIO INTERMUNICIPAL DE SAÚDE DA SERRA', 0)"),
             {licitacoesDaEmpresa_[1].first().contrato});
  }
  if (temEntidade(1)) {
    executar(
        QStringLiteral("INSERT INTO CADCONV (CONVENIO, NUMERO, ANO, DESCRICAO, CONCEDENTE, VALOR, DATAINI, "
                       "DATAFIM, EMPRESA, DB) VALUES (1, ?, ?, ?, 'FNDE', ?, ?, ?, 1, 0)"),
        {QStringLiteral("845/%1").arg(ano_ - 1), ano_ - 1,
         QStringLiteral("Ampliação da Escola Municipal Pedro Álvares Cabral"), dinheiro(150000000),
         QDate(ano_ - 1, 6, 1), QDate(ano_ + 1, 6, 30)});
    // The two detail rows must add up to the agreement's value: 135000000 from the grantor plus
    // 15000000 of counterpart make 150000000, a share of 90% and 10%.
    executar(
        QStringLiteral("INSERT INTO CADCONV_DETALHE (PK_CADCONV_DETALHE, CONVENIO, FONINDUSO, CONTRAPARTIDA, "
                       "VALOR, DB) VALUES (NULL, 1, '1000', 'N', ?, 0)"),
        {dinheiro(135000000)});
    executar(
        QStringLiteral("INSERT INTO CADCONV_DETALHE (PK_CADCONV_DETALHE, CONVENIO, FONINDUSO, CONTRAPARTIDA, "
                       "VALOR, DB) VALUES (NULL, 1, '0001', 'S', ?, 0)"),
        {dinheiro(15000000)});
  }
  t.confirmar();
}

}  // namespace mavik::demo::movimento
