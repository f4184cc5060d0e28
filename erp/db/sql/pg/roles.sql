-- Rights. The group role orbek_user holds every right on the ERP's tables
-- except on the role digests and the accounting's pending notes, which only
-- the owner's routines read; every ERP user (ORBEK.USUARIO) is a login role
-- in it. Roles are the cluster's: they are made only when missing.

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orbek_user') THEN
    CREATE ROLE orbek_user NOLOGIN;
  END IF;
END $$;

GRANT USAGE ON SCHEMA orbek, orbek_fin, orbek_fis, orbek_ger, orbek_rh TO orbek_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA orbek, orbek_fin, orbek_fis, orbek_ger, orbek_rh
  TO orbek_user;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA orbek_fin, orbek_fis TO orbek_user;
REVOKE ALL ON orbek.papel, orbek_fis.inconsistencia_pendente FROM orbek_user;

DO $$
DECLARE
  u record;
BEGIN
  FOR u IN SELECT lower(username) AS nome FROM orbek.usuario LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u.nome) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', u.nome);
    END IF;
    EXECUTE format('GRANT orbek_user TO %I', u.nome);
  END LOOP;
END $$;

-- ==========================================================================
-- Bank reconciliation: a clerk imports statements and reconciles only the
-- accounts of the companies granted to it (ORBEK.PERMISSAO_EMPRESA); rows
-- of other companies' accounts are neither seen nor written.
-- ==========================================================================

CREATE FUNCTION orbek_fin.conta_permitida(p_conta numeric) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT COALESCE((SELECT orbek.permissao_empresa(c.codigo_empresa) = 1
                     FROM orbek_fin.conta_corrente c
                    WHERE c.sequencial_conta_corrente = p_conta), false)
$$;

GRANT SELECT, INSERT, UPDATE, DELETE
   ON orbek_fin.extrato_bancario, orbek_fin.extrato_bancario_linha, orbek_fin.extrato_bancario_conciliacao
   TO orbek_user;
GRANT USAGE, SELECT ON orbek_fin.sq_extrato_bancario TO orbek_user;
GRANT EXECUTE ON FUNCTION orbek_fin.conta_permitida(numeric) TO orbek_user;

ALTER TABLE orbek_fin.extrato_bancario ENABLE ROW LEVEL SECURITY;
ALTER TABLE orbek_fin.extrato_bancario_linha ENABLE ROW LEVEL SECURITY;
ALTER TABLE orbek_fin.extrato_bancario_conciliacao ENABLE ROW LEVEL SECURITY;
CREATE POLICY extrato_bancario_empresa ON orbek_fin.extrato_bancario TO orbek_user
  USING (orbek_fin.conta_permitida(sequencial_conta_corrente))
  WITH CHECK (orbek_fin.conta_permitida(sequencial_conta_corrente));
CREATE POLICY extrato_bancario_linha_empresa ON orbek_fin.extrato_bancario_linha TO orbek_user
  USING (orbek_fin.conta_permitida(sequencial_conta_corrente))
  WITH CHECK (orbek_fin.conta_permitida(sequencial_conta_corrente));
CREATE POLICY extrato_bancario_conciliacao_empresa ON orbek_fin.extrato_bancario_conciliacao TO orbek_user
  USING (EXISTS (SELECT 1 FROM orbek_fin.extrato_bancario e
                  WHERE e.sequencial_extrato = extrato_bancario_conciliacao.sequencial_extrato))
  WITH CHECK (EXISTS (SELECT 1 FROM orbek_fin.extrato_bancario e
                       WHERE e.sequencial_extrato = extrato_bancario_conciliacao.sequencial_extrato));
