-- What the procurement, bidder, budget-line and document files read beyond the
-- LicitaCon base: the person a procurement document names (MAVIK_DOCUMENTO.CODIF), the
-- supplier's company size and whether a bidder claims the small-business preference,
-- the resource code of a budget line and the expense element of a procured item.
ALTER TABLE MAVIK_DOCUMENTO
  ADD CODIF INTEGER;

-- TIPO_EMPRESA 'ME', 'EPP', 'MEI' or another size.
ALTER TABLE DESFOR
  ADD TIPO_EMPRESA VARCHAR(5);

ALTER TABLE PROLICS
  ADD USA_PREFERENCIA VARCHAR(1);

ALTER TABLE DESDIS
  ADD FONCODIGO VARCHAR(4);

ALTER TABLE CADPROLIC
  ADD ELEMENTO VARCHAR(2);
