-- Rights on the server. Each ERP user (ORBEK.USUARIO) is a login role of
-- the same name in lower case. Logins get nothing by default; the group
-- role orbek_user holds exactly what the module's statements need, and
-- orbek_admin (the ERP's administrators) adds the upkeep of the reference
-- data. What the rows of a company allow (PERMISSAO_USUARIO_EMPRESA and its
-- no-insert/update/delete flags) the server checks itself: row-level
-- security for what is read, triggers and the ERP's routines for what is
-- written. The daily totals, users, rights, role digests and messages are
-- written by the owner's routines and triggers only. Roles are the
-- cluster's: they are made only when missing. A table added later gets its
-- rights by a line below, in the group it belongs to.

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orbek_user') THEN
    CREATE ROLE orbek_user NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orbek_admin') THEN
    CREATE ROLE orbek_admin NOLOGIN;
  END IF;
END $$;
GRANT orbek_user TO orbek_admin;

-- Every routine of the ERP's schemas runs with its owner's rights and a
-- search path no caller can change: a clerk reaches the daily totals, the
-- users and the digests only through them, and only as they allow. This
-- script runs after those that make tables and routines, so a routine
-- added to them is covered too.
DO $$
DECLARE
  f record;
BEGIN
  FOR f IN SELECT p.oid::regprocedure AS assinatura FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname IN ('orbek', 'orbek_fin', 'orbek_fis', 'orbek_ger', 'orbek_rh') LOOP
    EXECUTE format('ALTER FUNCTION %s SECURITY DEFINER SET search_path = pg_catalog, pg_temp', f.assinatura);
  END LOOP;
END $$;

-- Nothing unless granted below: no table, sequence or routine of the ERP is
-- anybody's by default.
REVOKE ALL ON SCHEMA orbek, orbek_fin, orbek_fis, orbek_ger, orbek_rh FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA orbek, orbek_fin, orbek_fis, orbek_ger, orbek_rh FROM PUBLIC, orbek_user, orbek_admin;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA orbek, orbek_fin, orbek_fis, orbek_ger, orbek_rh FROM PUBLIC, orbek_user, orbek_admin;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA orbek, orbek_fin, orbek_fis, orbek_ger, orbek_rh FROM PUBLIC, orbek_user, orbek_admin;
GRANT USAGE ON SCHEMA orbek, orbek_fin, orbek_fis, orbek_ger, orbek_rh TO orbek_user;

-- The link to the server itself is the owner's routines': a clerk's own
-- dblink could log in as any role the server trusts locally.
DO $$
DECLARE
  f record;
BEGIN
  FOR f IN SELECT p.oid::regprocedure AS assinatura
             FROM pg_proc p
             JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid
                             AND d.refclassid = 'pg_extension'::regclass
             JOIN pg_extension e ON e.oid = d.refobjid
            WHERE e.extname = 'dblink' LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f.assinatura);
  END LOOP;
END $$;

-- What the screens read.
GRANT SELECT ON orbek.config_orbek TO orbek_user;
GRANT SELECT ON orbek_fis.empresa, orbek_fis.filial, orbek_fis.conta_contabil, orbek_fis.conta_contabil_objeto_custo
  TO orbek_user;
GRANT SELECT ON orbek_ger.objeto_custo, orbek_ger.empenho, orbek_ger.empenho_conta TO orbek_user;
GRANT SELECT ON orbek_rh.funcionario TO orbek_user;
GRANT SELECT ON orbek_fin.banco, orbek_fin.agencia, orbek_fin.indice, orbek_fin.movimento_indice,
  orbek_fin.conta_corrente, orbek_fin.especie_movimento, orbek_fin.historico_bancario, orbek_fin.parametros,
  orbek_fin.saldo_conta, orbek_fin.estorno_pagamento, orbek_fin.conciliacao TO orbek_user;

-- What the screens write: the movements and their links (per company, by
-- the triggers), the session's own parameter rows, the user's own
-- accounting inconsistencies, and a movement's key.
GRANT SELECT, INSERT, UPDATE, DELETE ON orbek_fin.movimento_bancario TO orbek_user;
GRANT SELECT, DELETE ON orbek_fin.relaciona_movto_bancario TO orbek_user;
GRANT SELECT, INSERT, DELETE ON orbek.orbek_session TO orbek_user;
GRANT SELECT, DELETE ON orbek_fis.inconsistencia_contabilizacao TO orbek_user;
GRANT USAGE ON SEQUENCE orbek_fin.sq_movimento_bancario TO orbek_user;

-- The routines the module and the host call.
GRANT EXECUTE ON FUNCTION
  orbek.set_nls_parameters(), orbek.pkg_orbek__set_empresa(numeric), orbek.pkg_orbek__get_empresa(),
  orbek.pkg_orbek__get_no_insert(), orbek.pkg_orbek__get_no_update(), orbek.pkg_orbek__get_no_delete(),
  orbek.permissao_empresa(numeric), orbek.pkg_erro__mensagem_erro(text),
  orbek.desafio_papel(text), orbek.set_role(text, text),
  orbek.sessao(), orbek.empresas_permitidas(), orbek.contas_permitidas(), -- what the row policies call
  orbek_fis.pkg_conta_contabil__possui_filhos(numeric),
  orbek_fis.pkg_inconsistencia_contabil__grava_inconsistencia(),
  orbek_fis.pkg_inconsistencia_contabil__zera_inconsistencia(),
  orbek_fin.saldo_anterior(numeric, timestamp), orbek_fin.pkg_saldo_conta__valor_nao_compensado(numeric, timestamp),
  orbek_fin.valor_indice(numeric, timestamp),
  orbek_fin.pkg_movimento_bancario__inclui_transferencia_manual(timestamp, numeric, numeric, numeric, numeric, text,
    text, numeric, numeric, numeric, numeric, numeric)
  TO orbek_user;

-- The administrators' upkeep of the reference data and of a movement's
-- reversal, reconciliation and links. Still not the daily totals, users,
-- rights, role digests or messages.
GRANT INSERT, UPDATE, DELETE ON orbek.config_orbek, orbek_fis.empresa, orbek_fis.filial, orbek_fis.conta_contabil,
  orbek_fis.conta_contabil_objeto_custo, orbek_ger.objeto_custo, orbek_ger.empenho, orbek_ger.empenho_conta,
  orbek_rh.funcionario, orbek_fin.banco, orbek_fin.agencia, orbek_fin.indice, orbek_fin.movimento_indice,
  orbek_fin.conta_corrente, orbek_fin.especie_movimento, orbek_fin.historico_bancario, orbek_fin.parametros,
  orbek_fin.estorno_pagamento, orbek_fin.conciliacao, orbek_fin.relaciona_movto_bancario
  TO orbek_admin;
GRANT USAGE ON SEQUENCE orbek_fin.sq_estorno_pagamento, orbek_fin.sq_conciliacao, orbek_fin.sq_relaciona_movto_bancario
  TO orbek_admin;

-- Row-level security: what a user reads of the movements, daily totals and
-- bank accounts is what the companies with a right allow; the session rows
-- are their session's alone; the accounting inconsistencies their user's.
-- The owner is not bound by it.
ALTER TABLE orbek.orbek_session ALTER COLUMN sessao SET DEFAULT orbek.sessao();
ALTER TABLE orbek.orbek_session ENABLE ROW LEVEL SECURITY;
CREATE POLICY propria_sessao ON orbek.orbek_session
  USING (sessao = orbek.sessao()) WITH CHECK (sessao = orbek.sessao());

ALTER TABLE orbek_fis.inconsistencia_contabilizacao ENABLE ROW LEVEL SECURITY;
CREATE POLICY proprio_usuario ON orbek_fis.inconsistencia_contabilizacao
  USING (usuario = upper(session_user::text));

ALTER TABLE orbek_fin.conta_corrente ENABLE ROW LEVEL SECURITY;
CREATE POLICY empresa_permitida ON orbek_fin.conta_corrente FOR SELECT
  USING (codigo_empresa IN (SELECT orbek.empresas_permitidas()));
CREATE POLICY manutencao ON orbek_fin.conta_corrente FOR ALL TO orbek_admin USING (true) WITH CHECK (true);

ALTER TABLE orbek_fin.saldo_conta ENABLE ROW LEVEL SECURITY;
CREATE POLICY conta_permitida ON orbek_fin.saldo_conta FOR SELECT
  USING (sequencial_conta_corrente IN (SELECT orbek.contas_permitidas()));

-- Writes are checked, with a message, by the movement's triggers.
ALTER TABLE orbek_fin.movimento_bancario ENABLE ROW LEVEL SECURITY;
CREATE POLICY conta_permitida ON orbek_fin.movimento_bancario
  USING (sequencial_conta_corrente IN (SELECT orbek.contas_permitidas())) WITH CHECK (true);

-- The logins of the ERP's users; administrators also in orbek_admin.
DO $$
DECLARE
  u record;
BEGIN
  FOR u IN SELECT lower(username) AS nome, administrador FROM orbek.usuario LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u.nome) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', u.nome);
    END IF;
    EXECUTE format('GRANT orbek_user TO %I', u.nome);
    IF u.administrador = 1 THEN
      EXECUTE format('GRANT orbek_admin TO %I', u.nome);
    ELSE
      EXECUTE format('REVOKE orbek_admin FROM %I', u.nome);
    END IF;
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

-- Reconciling writes the movement's ORBEK_FIN.CONCILIACAO row (and undoing
-- removes it): a clerk may, for movements of the accounts it may see. Reads
-- stay open, as for the administrators' own upkeep.
GRANT INSERT, DELETE ON orbek_fin.conciliacao TO orbek_user;
GRANT USAGE, SELECT ON orbek_fin.sq_conciliacao TO orbek_user;
ALTER TABLE orbek_fin.conciliacao ENABLE ROW LEVEL SECURITY;
CREATE POLICY leitura ON orbek_fin.conciliacao FOR SELECT USING (true);
CREATE POLICY manutencao ON orbek_fin.conciliacao FOR ALL TO orbek_admin USING (true) WITH CHECK (true);
CREATE POLICY conciliacao_inclui ON orbek_fin.conciliacao FOR INSERT TO orbek_user
  WITH CHECK (EXISTS (SELECT 1 FROM orbek_fin.movimento_bancario m
                       WHERE m.sequencial_movimento_bancario = conciliacao.sequencial_movimento_bancario
                         AND orbek_fin.conta_permitida(m.sequencial_conta_corrente)));
CREATE POLICY conciliacao_exclui ON orbek_fin.conciliacao FOR DELETE TO orbek_user
  USING (EXISTS (SELECT 1 FROM orbek_fin.movimento_bancario m
                  WHERE m.sequencial_movimento_bancario = conciliacao.sequencial_movimento_bancario
                    AND orbek_fin.conta_permitida(m.sequencial_conta_corrente)));
