-- Foreign keys and secondary indexes of the ERP's tables on PostgreSQL (the
-- same as sql/schema.sql), created after the rows of a bulk load.

ALTER TABLE orbek.permissao_usuario_empresa
  ADD FOREIGN KEY (username) REFERENCES orbek.usuario (username),
  ADD FOREIGN KEY (codigo_empresa) REFERENCES orbek_fis.empresa (codigo_empresa);
ALTER TABLE orbek_fis.filial
  ADD FOREIGN KEY (codigo_empresa) REFERENCES orbek_fis.empresa (codigo_empresa),
  ADD FOREIGN KEY (codigo_empresa_filial) REFERENCES orbek_fis.empresa (codigo_empresa);
ALTER TABLE orbek_fis.conta_contabil
  ADD FOREIGN KEY (codigo_empresa) REFERENCES orbek_fis.empresa (codigo_empresa),
  ADD FOREIGN KEY (codigo_conta_contabil_pai) REFERENCES orbek_fis.conta_contabil (codigo_conta_contabil);
ALTER TABLE orbek_fis.conta_contabil_objeto_custo
  ADD FOREIGN KEY (codigo_conta_contabil) REFERENCES orbek_fis.conta_contabil (codigo_conta_contabil),
  ADD FOREIGN KEY (codigo_objeto_custo) REFERENCES orbek_ger.objeto_custo (codigo_objeto_custo);
ALTER TABLE orbek_ger.empenho_conta
  ADD FOREIGN KEY (codigo_empenho) REFERENCES orbek_ger.empenho (codigo_empenho),
  ADD FOREIGN KEY (codigo_objeto_custo) REFERENCES orbek_ger.objeto_custo (codigo_objeto_custo),
  ADD FOREIGN KEY (codigo_conta_contabil) REFERENCES orbek_fis.conta_contabil (codigo_conta_contabil);
ALTER TABLE orbek_rh.funcionario
  ADD FOREIGN KEY (codigo_empresa) REFERENCES orbek_fis.empresa (codigo_empresa);
ALTER TABLE orbek_fin.agencia
  ADD FOREIGN KEY (codigo_banco) REFERENCES orbek_fin.banco (codigo_banco);
ALTER TABLE orbek_fin.movimento_indice
  ADD FOREIGN KEY (codigo_indice) REFERENCES orbek_fin.indice (codigo_indice);
ALTER TABLE orbek_fin.conta_corrente
  ADD FOREIGN KEY (codigo_empresa) REFERENCES orbek_fis.empresa (codigo_empresa),
  ADD FOREIGN KEY (sequencial_agencia) REFERENCES orbek_fin.agencia (sequencial_agencia),
  ADD FOREIGN KEY (codigo_indice) REFERENCES orbek_fin.indice (codigo_indice),
  ADD FOREIGN KEY (codigo_conta_contabil) REFERENCES orbek_fis.conta_contabil (codigo_conta_contabil);
ALTER TABLE orbek_fin.historico_bancario
  ADD FOREIGN KEY (codigo_especie_movimento) REFERENCES orbek_fin.especie_movimento (codigo_especie_movimento),
  ADD FOREIGN KEY (codigo_empenho) REFERENCES orbek_ger.empenho (codigo_empenho),
  ADD FOREIGN KEY (codigo_objeto_custo) REFERENCES orbek_ger.objeto_custo (codigo_objeto_custo);
ALTER TABLE orbek_fin.parametros
  ADD FOREIGN KEY (codigo_empresa) REFERENCES orbek_fis.empresa (codigo_empresa),
  ADD FOREIGN KEY (codigo_especie_transf_debito) REFERENCES orbek_fin.especie_movimento (codigo_especie_movimento),
  ADD FOREIGN KEY (codigo_especie_transf_credito) REFERENCES orbek_fin.especie_movimento (codigo_especie_movimento);
-- The two legs of a transfer point at each other: checked at commit.
ALTER TABLE orbek_fin.movimento_bancario
  ADD FOREIGN KEY (sequencial_conta_corrente) REFERENCES orbek_fin.conta_corrente (sequencial_conta_corrente),
  ADD FOREIGN KEY (codigo_especie_movimento) REFERENCES orbek_fin.especie_movimento (codigo_especie_movimento),
  ADD FOREIGN KEY (codigo_historico) REFERENCES orbek_fin.historico_bancario (codigo_historico_bancario),
  ADD FOREIGN KEY (codigo_empenho) REFERENCES orbek_ger.empenho (codigo_empenho),
  ADD FOREIGN KEY (codigo_objeto_custo) REFERENCES orbek_ger.objeto_custo (codigo_objeto_custo),
  ADD FOREIGN KEY (id_movimento_contrapartida) REFERENCES orbek_fin.movimento_bancario (sequencial_movimento_bancario)
    DEFERRABLE INITIALLY IMMEDIATE;
ALTER TABLE orbek_fin.saldo_conta
  ADD FOREIGN KEY (sequencial_conta_corrente) REFERENCES orbek_fin.conta_corrente (sequencial_conta_corrente);
ALTER TABLE orbek_fin.estorno_pagamento
  ADD FOREIGN KEY (id_movimento_estornado) REFERENCES orbek_fin.movimento_bancario (sequencial_movimento_bancario);
ALTER TABLE orbek_fin.conciliacao
  ADD FOREIGN KEY (sequencial_movimento_bancario) REFERENCES orbek_fin.movimento_bancario (sequencial_movimento_bancario);
ALTER TABLE orbek_fin.relaciona_movto_bancario
  ADD FOREIGN KEY (sequencial_movimento_bancario) REFERENCES orbek_fin.movimento_bancario (sequencial_movimento_bancario);

CREATE INDEX orbek_session_name ON orbek.orbek_session (name);
CREATE INDEX filial_filial ON orbek_fis.filial (codigo_empresa_filial);
CREATE INDEX conta_contabil_conta ON orbek_fis.conta_contabil (conta);
CREATE INDEX conta_contabil_pai ON orbek_fis.conta_contabil (codigo_conta_contabil_pai);
CREATE INDEX conta_contabil_objeto_custo_oc ON orbek_fis.conta_contabil_objeto_custo (codigo_objeto_custo);
CREATE INDEX empenho_conta_oc ON orbek_ger.empenho_conta (codigo_objeto_custo);
CREATE INDEX empenho_conta_cc ON orbek_ger.empenho_conta (codigo_conta_contabil);
CREATE INDEX funcionario_username ON orbek_rh.funcionario (username);
CREATE INDEX conta_corrente_numero ON orbek_fin.conta_corrente (codigo_empresa, numero_conta);
CREATE INDEX conta_corrente_agencia ON orbek_fin.conta_corrente (sequencial_agencia);
CREATE INDEX movimento_bancario_conta_data
  ON orbek_fin.movimento_bancario (sequencial_conta_corrente, data, data_criacao);
CREATE INDEX movimento_bancario_conciliacao
  ON orbek_fin.movimento_bancario (sequencial_conta_corrente, data_conciliacao)
  WHERE data_conciliacao IS NOT NULL;
CREATE INDEX movimento_bancario_vencimento
  ON orbek_fin.movimento_bancario (sequencial_conta_corrente, codigo_especie_movimento, situacao,
                                   data_conciliacao, data, data_vencimento, valor,
                                   sequencial_movimento_bancario)
  WHERE data_vencimento IS NOT NULL;
CREATE INDEX movimento_bancario_abertos
  ON orbek_fin.movimento_bancario (sequencial_conta_corrente, codigo_especie_movimento, situacao, data, valor,
                                   sequencial_movimento_bancario)
  WHERE situacao <> 'C';
CREATE INDEX movimento_bancario_compensados
  ON orbek_fin.movimento_bancario (sequencial_conta_corrente, data_conciliacao, codigo_especie_movimento, situacao,
                                   data, valor, sequencial_movimento_bancario)
  WHERE situacao = 'C' AND data_conciliacao IS NOT NULL;
CREATE INDEX movimento_bancario_contrapartida
  ON orbek_fin.movimento_bancario (id_movimento_contrapartida)
  WHERE id_movimento_contrapartida IS NOT NULL;
CREATE INDEX estorno_pagamento_data ON orbek_fin.estorno_pagamento (data, id_movimento_estornado);
CREATE INDEX conciliacao_movimento ON orbek_fin.conciliacao (sequencial_movimento_bancario);
CREATE INDEX relaciona_movto_bancario_mov ON orbek_fin.relaciona_movto_bancario (sequencial_movimento_bancario);

-- ==========================================================================
-- Bank reconciliation (tables.sql's last block).
-- ==========================================================================

ALTER TABLE orbek_fin.extrato_bancario
  ADD FOREIGN KEY (sequencial_conta_corrente) REFERENCES orbek_fin.conta_corrente (sequencial_conta_corrente);
ALTER TABLE orbek_fin.extrato_bancario_linha
  ADD FOREIGN KEY (sequencial_extrato) REFERENCES orbek_fin.extrato_bancario (sequencial_extrato),
  ADD FOREIGN KEY (sequencial_conta_corrente) REFERENCES orbek_fin.conta_corrente (sequencial_conta_corrente);
ALTER TABLE orbek_fin.extrato_bancario_conciliacao
  ADD FOREIGN KEY (sequencial_extrato, numero_linha)
    REFERENCES orbek_fin.extrato_bancario_linha (sequencial_extrato, numero_linha),
  ADD FOREIGN KEY (sequencial_movimento_bancario) REFERENCES orbek_fin.movimento_bancario (sequencial_movimento_bancario),
  ADD FOREIGN KEY (sequencial_conciliacao) REFERENCES orbek_fin.conciliacao (sequencial_conciliacao);
CREATE INDEX extrato_bancario_conta ON orbek_fin.extrato_bancario (sequencial_conta_corrente, data_inicio);
CREATE INDEX extrato_bancario_conciliacao_conc ON orbek_fin.extrato_bancario_conciliacao (sequencial_conciliacao);
