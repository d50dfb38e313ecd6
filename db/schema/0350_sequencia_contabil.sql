-- The renumbering of the accounting control number reads one month of the ledger at a
-- time (EXTRACT(MONTH FROM DATAE) = m, in any year): an index on that expression keeps
-- it from reading the whole year.
CREATE INDEX IX_CONDIA_TCE_MES ON CONDIA_TCE COMPUTED BY (EXTRACT(MONTH FROM DATAE));
