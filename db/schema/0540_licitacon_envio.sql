-- What the list of procurements already sent to the court shows and searches besides the
-- court columns: the modality code of the purchasing module (MODLIC: DIS1, CCO2, TOM3,
-- CON4, DIS8, CCO5, TOM6, CON7, INE9, LEIL, CS01, PP01, PE01) and the administrative
-- process with its year.
ALTER TABLE CADLIC
  ADD MODLIC VARCHAR(4),
  ADD PROCESSO VARCHAR(10),
  ADD PROCESSO_ANO VARCHAR(4);

CREATE INDEX IX_CADLICITACAO_ENVIOU ON CADLICITACAO (ENVIOU_TCE);
CREATE INDEX IX_CONTRATOS_ENVIOU ON CONTRATOS (ENVIOU_TCE);
