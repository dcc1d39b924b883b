module(..., package.seeall)
function datosperfil (nivel)
local perfil =  { x={},y={}}
if
nivel==1	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==2	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==3	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==4	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==5	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==6	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==7	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==8	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==9	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==10	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==11	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==12	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==13	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==14	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==15	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==16	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==17	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==18	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==19	then perfil={y={5,-6},x={0,1000000}}end
if
nivel==20	then perfil={y={5,-6},x={0,1000000}}end
return perfil
end
